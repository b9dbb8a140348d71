#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>

namespace platform {

// Reads count bytes at offset at into into; false when they are not all there.
using ReadAt = std::function<bool(char *into, qint64 count, qint64 at)>;

// Walks the chunks of a RIFF WAVE of size bytes and tells how long its samples last,
// or nothing when it is not a cue a sound backend can be trusted with. Players allocate
// whatever length the headers declare for the parts they read whole, and convert blocks
// of samples to the device's rate in one go: a lying header must never reach them, nor
// a sample rate so low that one block grows to gigabytes.
std::optional<double> walkWav(const ReadAt &readAt, qint64 size);

}
