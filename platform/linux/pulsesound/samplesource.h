// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

namespace platform {

// What the player's stream plays: 16-bit little-endian stereo samples at 44.1 kHz, the
// format every cue is converted to before it is written.
inline constexpr int streamRate = 44100;
inline constexpr int streamChannels = 2;
inline constexpr int streamFrameBytes = 2 * streamChannels;
inline constexpr qint64 streamBytesPerSecond = qint64(streamRate) * streamFrameBytes;

// The part of a cue that follows what was written at once, read as the stream asks for it.
class SampleSource
{
public:
    virtual ~SampleSource() = default;
    // Fills into with up to count bytes of whole frames; 0 once the cue is over.
    virtual qint64 read(char *into, qint64 count) = 0;
};

}
