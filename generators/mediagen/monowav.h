// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

class QString;

namespace mediagen {

// Writes a RIFF WAVE file of 16-bit PCM mono samples.
bool writeMonoWav(const QString &path, const std::vector<std::int16_t> &samples, int sampleRate);

} // namespace mediagen
