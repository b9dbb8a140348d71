#include "platform/sound.h"

#include <QString>

#include <windows.h>
#include <mmsystem.h>

namespace platform {

void playSound(const QString &path)
{
    // Asynchronous, so the call returns at once; a new cue stops the one playing;
    // no default sound stands in for a file that is missing or cannot be played.
    // Wide characters, so that a media folder of any name plays.
    sndPlaySoundW(reinterpret_cast<const wchar_t *>(path.utf16()), SND_ASYNC | SND_NODEFAULT);
}

void prepareSound()
{
    // winmm keeps no device of the program's open between cues: nothing to get ready.
}

}
