// SPDX-License-Identifier: MIT
#include "platform/sound.h"

#include "platform/linux/soundplayer/soundplayer.h"

namespace platform {

namespace {

SoundPlayer &player()
{
    // Never destroyed: the program ends with _Exit, and a worker may be in the middle of
    // talking to the sound server.
    static SoundPlayer *const player = new SoundPlayer;
    return *player;
}

}

void playSound(const QString &path)
{
    player().play(path);
}

void prepareSound()
{
    player().prepare();
}

}
