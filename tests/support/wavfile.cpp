// SPDX-License-Identifier: MIT
#include "wavfile.h"

#include "bytewriter.h"

#include <QtEndian>

#include <cmath>
#include <numbers>

namespace wav {

QByteArray tone(const Format &format, int frequency, int cycles, double amplitude)
{
    const quint16 kind = format.tag == extensible ? format.subformat : format.tag;
    const qint64 count = qint64(cycles) * format.rate / frequency;
    ByteWriter out;
    for (qint64 i = 0; i < count; ++i) {
        const double x = amplitude * std::cos(2 * std::numbers::pi * frequency * i / format.rate);
        for (int channel = 0; channel < format.channels; ++channel) {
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

QByteArray chunk(const char id[4], const QByteArray &body)
{
    ByteWriter out;
    out.raw(id, 4).u32(quint32(body.size())).raw(body);
    if (body.size() % 2)
        out.u8(0);
    return out.bytes();
}

QByteArray samplerLoop(quint32 first, quint32 last, quint32 playCount)
{
    // Maker, product, sample period, unity note, pitch fraction, SMPTE format and offset,
    // one loop, no sampler data; then the loop: its cue id, forward, first, last, fraction.
    ByteWriter body;
    body.u32(0).u32(0).u32(125000).u32(60).u32(0).u32(0).u32(0).u32(1).u32(0);
    body.u32(0).u32(0).u32(first).u32(last).u32(0).u32(playCount);
    return chunk("smpl", body.bytes());
}

QByteArray file(const Format &format, const QByteArray &data,
                const QList<QByteArray> &chunksBefore)
{
    const quint16 blockAlign = quint16(format.channels * ((format.bits + 7) / 8));
    ByteWriter fmt;
    fmt.u16(format.tag)
        .u16(format.channels)
        .u32(format.rate)
        .u32(format.rate * blockAlign)
        .u16(blockAlign)
        .u16(format.bits);
    if (format.tag == extensible) {
        // The sub-format is a GUID whose first two bytes are the format tag.
        const char guidTail[] = "\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71";
        fmt.u16(22).u16(format.bits).u32(format.channels == 2 ? 3 : 4).u16(format.subformat);
        fmt.raw(guidTail, 14);
    }

    QByteArray body = "WAVE" + chunk("fmt ", fmt.bytes());
    for (const QByteArray &before : chunksBefore)
        body += before;
    body += chunk("data", data);
    return chunk("RIFF", body);
}

QByteArray declaringDataLength(QByteArray wavFile, quint32 length)
{
    const qsizetype at = wavFile.indexOf("data", 12);
    if (at >= 0 && at + 8 <= wavFile.size())
        qToLittleEndian(length, wavFile.data() + at + 4);
    return wavFile;
}

}
