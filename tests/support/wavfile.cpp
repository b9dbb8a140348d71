// SPDX-License-Identifier: MIT
#include "wavfile.h"

#include "formats/bytewriter.h"

#include <QtEndian>

#include <cmath>
#include <numbers>

namespace wav {

using formats::ByteWriter;

QByteArray tone(const Format &format, int frequency, int cycles, double amplitude)
{
    // An extensible format keeps the real kind of its samples in subformat, so that decides the
    // encoding.
    const quint16 kind = format.tag == extensible ? format.subformat : format.tag;
    // Rounds down to whole frames; the tone ends on a full cycle only when frequency divides
    // cycles * rate.
    const qint64 count = qint64(cycles) * format.rate / frequency;
    ByteWriter out;
    for (qint64 i = 0; i < count; ++i) {
        const double x = amplitude * std::cos(2 * std::numbers::pi * frequency * i / format.rate);
        for (int channel = 0; channel < format.channels; ++channel) {
            // Floats are tested first, so bits plays no part for them. Eight-bit samples are
            // unsigned around 128: full scale runs from 1 to 255. For 24 bits, the low three bytes
            // of a little-endian 32-bit integer are kept.
            if (kind == ieeeFloat)
                out.le(float(x));
            else if (format.bits == 8)
                out.u8(quint8(128 + std::lround(x * 127)));
            else if (format.bits == 24)
                out.raw(ByteWriter().i32(qint32(std::lround(x * 8388607))).bytes().left(3));
            else
                out.le(qint16(std::lround(x * 32767)));
        }
    }
    return out.bytes();
}

QByteArray samplerLoop(quint32 first, quint32 last, quint32 playCount)
{
    // Maker, product, sample period, unity note, pitch fraction, SMPTE format and offset,
    // one loop, no sampler data; then the loop: its cue id, forward, first, last, fraction.
    ByteWriter body;
    body.u32(0).u32(0).u32(125000).u32(60).u32(0).u32(0).u32(0).u32(1).u32(0);
    // Both ends are frame numbers, and last is still played.
    body.u32(0).u32(0).u32(first).u32(last).u32(0).u32(playCount);
    return chunk("smpl", body.bytes());
}

QByteArray declaringDataLength(QByteArray wavFile, quint32 length)
{
    // The search starts behind the 12 bytes of RIFF, size and WAVE.
    const qsizetype at = wavFile.indexOf("data", 12);
    // The length follows the four-byte tag. Without a complete chunk header the bytes come back
    // unchanged, and the caller's own array is never touched.
    if (at >= 0 && at + 8 <= wavFile.size())
        qToLittleEndian(length, wavFile.data() + at + 4);
    return wavFile;
}

}
