// SPDX-License-Identifier: MIT
#include "wavfile.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace mediagen {

namespace {

// Builds a mono 16-bit WAV file in memory and saves it in one go. writeWav appends the header
// fields and then the samples through putU16 and putU32. Both put the low byte first, as RIFF
// requires, whatever the host's byte order.
void putU16(QByteArray &out, std::uint16_t value)
{
    out.append(char(value & 0xff));
    out.append(char(value >> 8));
}

void putU32(QByteArray &out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((value >> shift) & 0xff));
}

} // namespace

bool writeWav(const QString &path, const std::vector<std::int16_t> &samples, int sampleRate)
{
    constexpr std::uint16_t channels = 1;
    constexpr std::uint16_t bitsPerSample = 16;
    constexpr std::uint16_t blockAlign = channels * bitsPerSample / 8;
    const auto dataBytes = std::uint32_t(samples.size() * blockAlign);

    QByteArray out;
    out.reserve(44 + int(dataBytes));
    out.append("RIFF", 4);
    // Counts the bytes after this field: three samples give 36 + 6 = 42.
    putU32(out, 36 + dataBytes);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    putU32(out, 16);
    putU16(out, 1); // integer PCM
    putU16(out, channels);
    putU32(out, std::uint32_t(sampleRate));
    putU32(out, std::uint32_t(sampleRate) * blockAlign);
    putU16(out, blockAlign);
    putU16(out, bitsPerSample);
    out.append("data", 4);
    putU32(out, dataBytes);
    for (const std::int16_t sample : samples)
        putU16(out, std::uint16_t(sample));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(out);
    // Fails if the write above failed, and then leaves an existing file at path as it was.
    return file.commit();
}

} // namespace mediagen
