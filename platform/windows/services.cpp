// SPDX-License-Identifier: MIT
#include "platform/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include <windows.h>

namespace platform {

void beep()
{
    MessageBeep(MB_OK);
}

QString programFolder()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

void endProgram()
{
    std::fflush(nullptr);
    // ExitProcess would first run every library's detach code, and the sound
    // library's may wait for a cue that is still playing.
    TerminateProcess(GetCurrentProcess(), EXIT_SUCCESS);
}

}
