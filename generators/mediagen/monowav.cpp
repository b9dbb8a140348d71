// SPDX-License-Identifier: MIT
#include "monowav.h"

#include "formats/wavfile.h"

#include <QString>

namespace mediagen {

// Appends the samples to a byte buffer, wraps them with a WAV header whose rate alone is set here,
// and returns the result of formats::writeFile.
bool writeMonoWav(const QString &path, const std::vector<std::int16_t> &samples, int sampleRate)
{
    formats::wav::Format format;
    format.rate = quint32(sampleRate);
    formats::ByteWriter data;
    for (const std::int16_t sample : samples)
        data.le(sample);
    return formats::writeFile(path, formats::wav::file(format, data.bytes()));
}

} // namespace mediagen
