/*
 * Reads a regular file whole into memory: openRegularFile vets the descriptor and readRegularFile
 * takes the size from that same descriptor, so a path replaced in between cannot change which file
 * is read.
 */
#include "platform/regularfile.h"

#include "platform/filenames.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// The caller must close the returned descriptor; -1 covers both a failed open and a file of
// another kind.
int openRegularFile(const QString &path)
{
    const int fd = ::open(encodeFileName(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes)
{
    const int fd = openRegularFile(path);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> content;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size <= maxBytes) {
        QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += n;
        }
        // If a 100-byte file shrinks to 60 before it is read, this drops the 40 uninitialised
        // bytes.
        bytes.truncate(done);
        content = std::move(bytes);
    }
    ::close(fd);
    return content;
}

}
