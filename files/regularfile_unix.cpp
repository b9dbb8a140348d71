// SPDX-License-Identifier: MIT
#include "files/regularfile.h"

#include "files/filenames.h"
#include "files/headfirst.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

int openRegularFile(const QString &path)
{
    const QByteArray name = encodeFileName(path);
    // The type is known before the open: opening a FIFO releases a writer waiting on the
    // other end, and opening a device may wake it. Between this look and the open the
    // file may be swapped for another, which the look at the opened file refuses; the
    // open itself neither waits nor takes a terminal for the program's own.
    struct stat named {};
    if (::stat(name.constData(), &named) != 0 || !S_ISREG(named.st_mode))
        return -1;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat opened {};
    if (fd >= 0
        && (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != named.st_dev
            || opened.st_ino != named.st_ino)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes,
                                          qsizetype headBytes, HeadCheck acceptHead)
{
    const int fd = openRegularFile(path);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> content;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size <= maxBytes) {
        content = readHeadFirst(qsizetype(info.st_size), headBytes, acceptHead,
                                [fd](char *into, qsizetype bytes) -> qsizetype {
                                    for (;;) {
                                        const ssize_t n = ::read(fd, into, size_t(bytes));
                                        if (n >= 0 || errno != EINTR)
                                            return n;
                                    }
                                });
    }
    ::close(fd);
    return content;
}

}
