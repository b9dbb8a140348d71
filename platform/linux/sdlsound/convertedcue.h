// SPDX-License-Identifier: MIT
#pragma once

#include "platform/linux/pulsesound/samplesource.h"
#include "platform/linux/sdlsound/cuefile.h"

#include <QByteArray>

#include <chrono>
#include <memory>

namespace platform {

struct SdlMixerLibrary;

// A cue in the player's stream format, converted by SDL as SDL_mixer would for its device.
struct ConvertedCue
{
    // Written at once: the whole cue, or the first moments of a streamed one.
    QByteArray start;
    // The rest of a streamed cue, read from its file as it plays; null for a whole one.
    std::unique_ptr<SampleSource> rest;
    std::chrono::milliseconds length{};

    bool sounds() const { return !start.isEmpty() || rest; }
};

// Loads cue whole when its file and its converted samples are at most largestWhole bytes,
// and streams it otherwise (StreamedCue); nothing when SDL cannot decode it. Owns the
// cue's file.
ConvertedCue convertCue(const SdlMixerLibrary &lib, CueFile cue, qint64 largestWhole);

}
