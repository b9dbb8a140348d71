// SPDX-License-Identifier: MIT
#include "platform/services.h"

#include "files/filenames.h"
#include "platform/linux/standarderror.h"

#include <QApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <climits>
#include <unistd.h>

namespace platform {

void beep()
{
    QApplication::beep();
}

// Read from the system as bytes: Qt's own answer turns a name that is not UTF-8 into
// one that names no folder.
QString programFolder()
{
    QByteArray program(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink("/proc/self/exe", program.data(), size_t(program.size()));
    if (length <= 0 || length >= program.size())
        return QCoreApplication::applicationDirPath();
    program.truncate(length);
    const qsizetype slash = program.lastIndexOf('/');
    return files::decodeFileName(program.left(qMax(slash, qsizetype(1))));
}

void endProgram()
{
    std::fflush(nullptr);
    finishStandardError();
    std::_Exit(EXIT_SUCCESS);
}

}
