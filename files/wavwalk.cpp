// SPDX-License-Identifier: MIT
#include "files/wavwalk.h"

#include <QtEndian>

#include <cstring>

namespace files {

namespace {

// SDL_mixer reads 4096 frames at a time; at 1 kHz those make 0.7 MB at the device's rate.
constexpr quint32 lowestRate = 1000;
// PulseAudio's ceiling, which its clients assert on (Wine's sound driver among them).
constexpr quint32 highestRate = 768000;
// Formats, names, loop points and tags: the chunks players read whole.
constexpr qint64 largestMetadata = 1 << 20;
constexpr int mostChunks = 4096;

// Where the RIFF chunk ends in a file of size bytes. Writers that could not go back to
// fill its length in leave zero there; one that claims more than the file holds is cut
// short, and its chunks are then judged against what is there.
qint64 riffEnd(const char riff[12], qint64 size)
{
    const qint64 length = qFromLittleEndian<quint32>(riff + 4);
    return length == 0 ? size : qMin(size, 8 + length);
}

}

std::optional<WavLayout> wavLayout(const ReadAt &readAt, qint64 size)
{
    char riff[12];
    if (!readAt(riff, 12, 0) || std::memcmp(riff, "RIFF", 4) != 0
        || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return std::nullopt;
    const qint64 end = riffEnd(riff, size);
    WavLayout layout;
    double bitsPerSecond = 0;
    qint64 at = 12;
    for (int chunks = 0; at + 8 <= end && chunks < mostChunks; ++chunks) {
        char header[8];
        if (!readAt(header, 8, at))
            return std::nullopt;
        const qint64 length = qFromLittleEndian<quint32>(header + 4);
        if (at + 8 + length > end)
            return std::nullopt;
        const auto is = [&](const char *id) { return std::memcmp(header, id, 4) == 0; };
        if (is("fmt ")) {
            // Tag, channels, frames a second, bytes a second, bytes a frame, bits a sample.
            char format[16];
            if (length < 16 || length > largestMetadata || !readAt(format, 16, at + 8))
                return std::nullopt;
            const quint32 rate = qFromLittleEndian<quint32>(format + 4);
            const quint16 channels = qFromLittleEndian<quint16>(format + 2);
            // winmm divides by the bytes a frame takes.
            if (rate < lowestRate || rate > highestRate || channels == 0
                || qFromLittleEndian<quint16>(format + 12) == 0)
                return std::nullopt;
            bitsPerSecond = double(rate) * channels
                            * qMax(1, int(qFromLittleEndian<quint16>(format + 14)));
            layout.formatAt = at + 8;
            layout.formatLength = length;
        } else if (is("data")) {
            layout.dataAt = at + 8;
            layout.dataLength = length;
        } else if ((is("LIST") || is("smpl") || is("id3 ")) && length > largestMetadata) {
            return std::nullopt;
        }
        at += 8 + length + (length & 1);
    }
    if (layout.dataLength == 0 || layout.formatLength == 0 || at + 8 <= end)
        return std::nullopt;
    layout.seconds = layout.dataLength * 8 / bitsPerSecond;
    return layout;
}

std::optional<double> wavSeconds(const ReadAt &readAt, qint64 size)
{
    const std::optional<WavLayout> layout = wavLayout(readAt, size);
    return layout ? std::optional<double>(layout->seconds) : std::nullopt;
}

}
