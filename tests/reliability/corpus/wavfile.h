#pragma once

#include <QByteArray>
#include <QList>

namespace corpus {

enum WavTag : quint16 { wavPcm = 1, wavFloat = 3, wavExtensible = 0xfffe };

// What a WAV file's fmt chunk declares; a case that lies sets the fields it lies with.
struct WavFormat
{
    quint16 tag = wavPcm;
    quint16 channels = 1;
    quint32 rate = 44100;
    quint16 bits = 16;
    // The real format of a wavExtensible file.
    quint16 subformat = wavPcm;
};

// A cosine of whole cycles at a fraction of full scale, the same on every channel,
// stored as format says: unsigned bytes, 16 or 24-bit integers, or 32-bit floats.
QByteArray toneData(const WavFormat &format, int frequency, int cycles, double amplitude);

// RIFF WAVE: the fmt chunk, then the chunks before data (each already framed), then data.
QByteArray wavFile(const WavFormat &format, const QByteArray &data,
                   const QList<QByteArray> &chunksBefore = {});

// A chunk of any kind: its four-letter id, its length, its body and a pad byte if odd.
QByteArray chunk(const char id[4], const QByteArray &body);

}
