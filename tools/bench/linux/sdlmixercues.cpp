// SPDX-License-Identifier: MIT
// The platform's cues as the program played them before it had a stream of its own on the
// sound server: SDL_mixer's device alone, closed 3 s after a cue. Linked into a measuring
// program ahead of the platform library, it stands in for platform/linux/playsound.cpp,
// so that the benchmark holds the player against it in the same run.

#include "platform/sound.h"

#include "platform/linux/soundplayer/soundplayer.h"

namespace platform {

namespace {

SoundPlayer &player()
{
    static SoundPlayer *const player = new SoundPlayer(std::chrono::seconds(3), SoundPlayer::Device::sdlMixer);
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
