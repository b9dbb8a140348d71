// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace mediagen {

inline constexpr int cueSampleRate = 22050;

// Gain for 1 at time t of a note lasting length seconds: a raised-cosine rise
// over attack and fall over release, so that no note starts or stops with a click.
double noteEnvelope(double t, double length, double attack, double release);

// Scales the signal so that its loudest sample is peakDb below full scale.
std::vector<std::int16_t> toPcm16(const std::vector<double> &signal, double peakDb);

} // namespace mediagen
