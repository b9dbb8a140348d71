#pragma once

#include <QByteArray>

class QString;

// Cue files made on the spot: 16-bit mono PCM at 44.1 kHz.
namespace wavfixture {

inline constexpr int rate = 44100;

// A cosine of a whole number of cycles, so that it begins and ends at its peak; amplitude
// is a fraction of full scale.
QByteArray toneSamples(int frequency, int cycles, double amplitude);

// A RIFF WAVE header followed by samples; the data chunk declares dataLength bytes.
QByteArray wav(const QByteArray &samples, quint32 dataLength);
QByteArray wav(const QByteArray &samples);

bool write(const QString &path, const QByteArray &bytes);

}
