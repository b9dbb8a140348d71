// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>

// WAV files made on the spot, well-formed or lying.
namespace wav {

enum Tag : quint16 { pcm = 1, ieeeFloat = 3, extensible = 0xfffe };

// What a WAV file's fmt chunk declares; a case that lies sets the fields it lies with.
// The default is the program's own: 16-bit mono PCM at 44.1 kHz.
struct Format
{
    quint16 tag = pcm;
    quint16 channels = 1;
    quint32 rate = 44100;
    quint16 bits = 16;
    // The real format of an extensible file.
    quint16 subformat = pcm;
};

// A cosine of whole cycles at a fraction of full scale, the same on every channel, so that
// it begins and ends at its peak; stored as format says: unsigned bytes, 16 or 24-bit
// integers, or 32-bit floats.
QByteArray tone(const Format &format, int frequency, int cycles, double amplitude);

// RIFF WAVE: the fmt chunk, then the chunks before data (each already framed), then data.
QByteArray file(const Format &format, const QByteArray &data,
                const QList<QByteArray> &chunksBefore = {});

// A chunk of any kind: its four-letter id, its length, its body and a pad byte if odd.
QByteArray chunk(const char id[4], const QByteArray &body);

// A sampler chunk, as sample libraries write them, looping frames first to last (both
// included) playCount times, 0 for ever.
QByteArray samplerLoop(quint32 first, quint32 last, quint32 playCount);

// wavFile with its data chunk claiming length bytes, whatever follows.
QByteArray declaringDataLength(QByteArray wavFile, quint32 length);

}
