// SPDX-License-Identifier: MIT
#pragma once

#include "formats/bytewriter.h"

#include <QList>

namespace formats::wav {

// The fmt chunk's format tag.
enum Tag : quint16 { pcm = 1, msAdpcm = 2, ieeeFloat = 3, imaAdpcm = 0x11, extensible = 0xfffe };

// What a WAV file's fmt chunk declares. The default: 16-bit mono PCM at 44.1 kHz.
struct Format
{
    quint16 tag = pcm;
    quint16 channels = 1;
    quint32 rate = 44100;
    quint16 bits = 16;
    // The real format of an extensible file.
    quint16 subformat = pcm;
};

// A chunk of any kind: its four-letter id, its length, its body and a pad byte if odd.
inline QByteArray chunk(const char id[4], const QByteArray &body)
{
    ByteWriter out;
    out.raw(id, 4).u32(quint32(body.size())).raw(body);
    if (body.size() % 2)
        out.u8(0);
    return out.bytes();
}

// The body of the fmt chunk that declares format.
inline QByteArray fmtBody(const Format &format)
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
    return fmt.bytes();
}

// RIFF WAVE: the fmt chunk, then the chunks before data (each already framed), then data.
inline QByteArray file(const Format &format, const QByteArray &data, const QList<QByteArray> &chunksBefore = {})
{
    QByteArray body = "WAVE" + chunk("fmt ", fmtBody(format));
    for (const QByteArray &before : chunksBefore)
        body += before;
    body += chunk("data", data);
    return chunk("RIFF", body);
}

// A RIFF WAVE up to its samples, for one whose dataLength bytes of samples follow as a
// stream: the fmt chunk of body fmt, and the data chunk's header.
inline QByteArray headerBeforeSamples(const QByteArray &fmt, qint64 dataLength)
{
    const QByteArray fmtChunk = chunk("fmt ", fmt);
    ByteWriter out;
    out.raw("RIFF", 4).u32(quint32(4 + fmtChunk.size() + 8 + dataLength)).raw("WAVE", 4);
    out.raw(fmtChunk).raw("data", 4).u32(quint32(dataLength));
    return out.bytes();
}

}
