// SPDX-License-Identifier: MIT
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mediagen {

// Shapes single notes and converts the finished signal: noteEnvelope gives the factor for each
// sample, and toPcm16, run once over the whole sum, sets the level, so notes can be added up at
// any scale.
double noteEnvelope(double t, double length, double attack, double release)
{
    if (t < 0 || t > length)
        return 0;
    const auto ramp = [](double x) { return 0.5 - 0.5 * std::cos(std::numbers::pi * x); };
    double gain = 1;
    if (t < attack)
        gain *= ramp(t / attack);
    if (t > length - release)
        gain *= ramp((length - t) / release);
    return gain;
}

std::vector<std::int16_t> toPcm16(const std::vector<double> &signal, double peakDb)
{
    double loudest = 0;
    for (const double s : signal)
        loudest = std::max(loudest, std::abs(s));
    // A peakDb of -6 puts the loudest sample at about 16422. Silence gets 0 instead of a division
    // by zero.
    const double scale = loudest > 0 ? 32767.0 * std::pow(10.0, peakDb / 20) / loudest : 0;

    std::vector<std::int16_t> pcm;
    pcm.reserve(signal.size());
    for (const double s : signal)
        pcm.push_back(static_cast<std::int16_t>(std::lround(s * scale)));
    return pcm;
}

} // namespace mediagen
