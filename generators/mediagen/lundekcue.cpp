// SPDX-License-Identifier: MIT
#include "cues.h"

#include "synth.h"

#include <cmath>
#include <numbers>

namespace mediagen {

namespace {

constexpr double length = 0.62;

// The spring's pitch: a quick drop from the twang of the first hit, a slow sag
// as it tires, and a wobble that dies away: "b-oi-oi-oing".
double springPitch(double t)
{
    const double sag = 420 * std::pow(200.0 / 420.0, t / length);
    const double twang = 1 + 0.5 * std::exp(-t / 0.015);
    const double wobble = 1 + 0.22 * std::exp(-t / 0.30) * std::sin(2 * std::numbers::pi * 12 * t);
    return sag * twang * wobble;
}

} // namespace

std::vector<std::int16_t> synthesizeLundekCue()
{
    const auto count = static_cast<std::size_t>(length * cueSampleRate);
    std::vector<double> signal(count);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / cueSampleRate;
        phase += 2 * std::numbers::pi * springPitch(t) / cueSampleRate;
        const double bright = std::exp(-t / 0.25);
        const double tone = std::sin(phase) + 0.45 * bright * std::sin(2 * phase)
                            + 0.2 * bright * std::sin(3 * phase);
        // The thud of landing under the spring.
        const double thud = 0.6 * std::exp(-t / 0.03) * std::sin(2 * std::numbers::pi * 85 * t);
        const double decay = std::exp(-t / 0.32);
        signal[i] = (tone * decay + thud) * noteEnvelope(t, length, 0.001, 0.05);
    }
    return toPcm16(signal, -6.0);
}

} // namespace mediagen
