// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

// How many streams the sound server at PULSE_SERVER is playing, or nothing when
// pactl gives no answer within 5 s.
std::optional<int> soundStreams();
