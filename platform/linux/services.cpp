// SPDX-License-Identifier: MIT
#include "platform/services.h"

#include "files/filenames.h"
#include "platform/linux/standarderror.h"

#include <QApplication>
#include <QFile>
#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

void beep()
{
    QApplication::beep();
}

namespace {

// Room left in a path for "/media/" and a media file's name after the program's folder.
constexpr qsizetype mediaNameRoom = 64;

// A descriptor of the folder at path, opened a name at a time, so that no path passed
// to the system is longer than one name; -1 when it cannot be opened.
int openFolder(const QByteArray &path)
{
    int folder = ::open(path.startsWith('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (const QByteArray &name : path.split('/')) {
        if (folder < 0 || name.isEmpty())
            continue;
        const int inner = ::openat(folder, name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        ::close(folder);
        folder = inner;
    }
    return folder;
}

// The folder, of those the program's name may have been found in, that holds this very
// program: where the name has a slash, the folder it names (from the current folder the
// program started in, which it never leaves); otherwise each folder of PATH.
int openProgramFolderByName()
{
    QFile cmdline(QStringLiteral("/proc/self/cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = cmdline.readAll().split('\0').value(0);
    struct stat program {};
    if (name.isEmpty() || ::stat("/proc/self/exe", &program) != 0)
        return -1;
    const qsizetype slash = name.lastIndexOf('/');
    const QList<QByteArray> folders
        = slash >= 0 ? QList<QByteArray>{name.left(qMax(slash, qsizetype(1)))} : qgetenv("PATH").split(':');
    const QByteArray file = name.mid(slash + 1);
    for (const QByteArray &folder : folders) {
        const int fd = openFolder(folder.isEmpty() ? QByteArray(".") : folder);
        struct stat found {};
        if (fd >= 0 && ::fstatat(fd, file.constData(), &found, 0) == 0 && found.st_dev == program.st_dev
            && found.st_ino == program.st_ino)
            return fd;
        if (fd >= 0)
            ::close(fd);
    }
    return -1;
}

}

// Read from the system as bytes: Qt's own answer turns a name that is not UTF-8 into
// one that names no folder. The system names no program whose path is longer than
// PATH_MAX, and opens no file under such a path: the folder is then held open and named
// through the descriptor, which stays open for the program's life.
QString programFolder()
{
    QByteArray program(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink("/proc/self/exe", program.data(), size_t(program.size()));
    if (length > 0 && length < program.size() - mediaNameRoom) {
        program.truncate(length);
        const qsizetype slash = program.lastIndexOf('/');
        return files::decodeFileName(program.left(qMax(slash, qsizetype(1))));
    }
    static const int folder = openProgramFolderByName();
    if (folder >= 0)
        return QStringLiteral("/proc/self/fd/%1").arg(folder);
    std::fprintf(stderr, "%s cannot tell which folder it is in, and looks for no media beside it.\n",
                 applicationTitle);
    return QString();
}

void endProgram()
{
    std::fflush(nullptr);
    finishStandardError();
    std::_Exit(EXIT_SUCCESS);
}

}
