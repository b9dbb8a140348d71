// SPDX-License-Identifier: MIT
#include "platform/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include <windows.h>
#include <mmsystem.h>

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
    // A cue still playing is stopped first, so that no thread of the sound library is
    // writing to the device while the process goes: under Wine, the process was seen
    // to crash then. ExitProcess would first run every library's detach code, and the
    // sound library's may wait for a cue that is still playing.
    sndPlaySoundW(nullptr, 0);
    TerminateProcess(GetCurrentProcess(), EXIT_SUCCESS);
}

}
