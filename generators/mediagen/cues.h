// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace mediagen {

// Mono 16-bit samples at cueSampleRate.
std::vector<std::int16_t> synthesizePirrowCue();
std::vector<std::int16_t> synthesizeLundekCue();

} // namespace mediagen
