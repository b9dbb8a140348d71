// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>

namespace files {

// Reads count bytes at offset at into into; false when they are not all there.
using ReadAt = std::function<bool(char *into, qint64 count, qint64 at)>;

// Where a WAV file's format and samples lie: the bodies of its fmt and data chunks.
struct WavLayout
{
    // How long the samples last, as the format chunk tells.
    double seconds = 0;
    qint64 formatAt = 0;
    qint64 formatLength = 0;
    qint64 dataAt = 0;
    qint64 dataLength = 0;
};

// Walks the chunks of a RIFF WAVE of size bytes and tells where its format and samples
// lie, or nothing when it is not a cue a sound backend can be trusted with. Players
// allocate whatever length the headers declare for the parts they read whole, and convert
// blocks of samples to the device's rate in one go: a lying header must never reach them,
// nor a sample rate so low that one block grows to gigabytes. Only the RIFF chunk is
// walked: what follows it in the file (a tag, say) is none of the sound's.
std::optional<WavLayout> wavLayout(const ReadAt &readAt, qint64 size);

// How long the samples of a trusted cue last, in seconds (wavLayout).
std::optional<double> wavSeconds(const ReadAt &readAt, qint64 size);

}
