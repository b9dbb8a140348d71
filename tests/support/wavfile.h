// SPDX-License-Identifier: MIT
#pragma once

#include "formats/wavfile.h"

#include <QByteArray>

// WAV files made on the spot, well-formed or lying: a case that lies sets the fields of
// the Format it lies with.
namespace wav {

using formats::wav::chunk;
using formats::wav::file;
using formats::wav::Format;
using enum formats::wav::Tag;

// A cosine of whole cycles at a fraction of full scale, the same on every channel, so that
// it begins and ends at its peak; stored as format says: unsigned bytes, 16 or 24-bit
// integers, or 32-bit floats.
QByteArray tone(const Format &format, int frequency, int cycles, double amplitude);

// A sampler chunk, as sample libraries write them, looping frames first to last (both
// included) playCount times, 0 for ever.
QByteArray samplerLoop(quint32 first, quint32 last, quint32 playCount);

// wavFile with its data chunk claiming length bytes, whatever follows.
QByteArray declaringDataLength(QByteArray wavFile, quint32 length);

}
