/*
 * Builds 16-bit mono WAV files in memory and writes them to disk. A tone's sample bytes come
 * first, wav() then puts a 44-byte header in front of them, and write() stores the result. The
 * append helpers lay every number down little-endian, as WAV wants, whatever the host's own byte
 * order.
 */
#include "wavfixture.h"

#include <QFile>
#include <QtEndian>

#include <cmath>
#include <numbers>

namespace wavfixture {

namespace {

void append32(QByteArray &bytes, quint32 value)
{
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

void append16(QByteArray &bytes, quint16 value)
{
    char le[2];
    qToLittleEndian(value, le);
    bytes.append(le, 2);
}

}

QByteArray toneSamples(int frequency, int cycles, double amplitude)
{
    // Multiplies in 64 bits before dividing: 441 cycles at 735 Hz give 441 * 44100 / 735 = 26460
    // samples.
    const qint64 count = qint64(cycles) * rate / frequency;
    QByteArray samples;
    samples.reserve(count * 2);
    for (qint64 i = 0; i < count; ++i) {
        const double x = amplitude * std::cos(2 * std::numbers::pi * frequency * i / rate);
        append16(samples, quint16(qint16(std::lround(x * 32767))));
    }
    return samples;
}

QByteArray wav(const QByteArray &samples, quint32 dataLength)
{
    QByteArray bytes("RIFF");
    // The RIFF size leaves out its own first 8 bytes, so 36 of the 44 header bytes count.
    append32(bytes, 36 + dataLength);
    bytes.append("WAVEfmt ");
    append32(bytes, 16);
    append16(bytes, 1); // PCM
    append16(bytes, 1); // mono
    append32(bytes, rate);
    append32(bytes, rate * 2);
    append16(bytes, 2);
    append16(bytes, 16);
    bytes.append("data");
    append32(bytes, dataLength);
    return bytes + samples;
}

QByteArray wav(const QByteArray &samples)
{
    return wav(samples, quint32(samples.size()));
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}
