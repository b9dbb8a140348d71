// SPDX-License-Identifier: MIT
#include "platform/sound.h"

#include "files/regularfile.h"

#include <QString>

extern "C" void dornavey_play_cue(const char *data, int size);
extern "C" void dornavey_prepare_sound();

namespace platform {

namespace {

// Far above any cue a toy plays.
constexpr qint64 maxCueBytes = 16 * 1024 * 1024;

}

// The browser decodes and plays the cue on its own while the program goes on;
// an empty cue only stops the one that plays.
void playSound(const QString &path)
{
    const std::optional<QByteArray> wav = files::readRegularFile(path, maxCueBytes);
    if (wav)
        dornavey_play_cue(wav->constData(), int(wav->size()));
    else
        dornavey_play_cue(nullptr, 0);
}

void prepareSound()
{
    dornavey_prepare_sound();
}

}
