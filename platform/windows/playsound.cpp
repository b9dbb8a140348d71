// SPDX-License-Identifier: MIT
#include "platform/sound.h"

#include "platform/windows/cuecheck.h"

#include <QByteArray>
#include <QString>

#include <windows.h>
#include <mmsystem.h>

namespace platform {
namespace {

// The cue that winmm plays, read from here until it ends or the next one stops it.
QByteArray &playingCue()
{
    static QByteArray cue;
    return cue;
}

}

// From memory: a cue that fails the check never reaches winmm, and the file is read with
// wide characters, so that a media folder of any name and length plays. Asynchronous,
// so the call returns at once; no default sound stands in for a cue that cannot play.
void playSound(const QString &path)
{
    // winmm may still be reading the cue before; it lets go of it once stopped.
    sndPlaySoundW(nullptr, 0);
    QByteArray &cue = playingCue();
    cue = readCheckedCue(path).value_or(QByteArray());
    if (!cue.isEmpty())
        sndPlaySoundW(reinterpret_cast<const wchar_t *>(cue.constData()),
                      SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

// winmm opens the device for each cue itself and keeps nothing of ours open
// between cues, so there is nothing to get ready.
void prepareSound()
{
}

}
