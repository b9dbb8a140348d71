// SPDX-License-Identifier: MIT
#include "cues.h"

#include "synth.h"

#include <array>
#include <cmath>
#include <numbers>

namespace mediagen {

namespace {

// One whistled note: its pitch glides from `from` to `peak` over the first
// third, then on to `to`.
struct Tweet
{
    // Times are in seconds, start counted from the beginning of the cue; pitches are in hertz.
    double start;
    double length;
    double from;
    double peak;
    double to;
    double vibrato;   // depth as a fraction of the pitch
    double release;
};

constexpr std::array<Tweet, 3> tweets{{
    {0.000, 0.085, 1900, 2800, 2950, 0.0, 0.025},
    {0.115, 0.085, 2100, 3100, 3250, 0.0, 0.025},
    {0.230, 0.330, 2600, 3450, 1750, 0.035, 0.090},
}};

// The last note ends at 0.230 + 0.330 = 0.560, so a short silence closes the cue.
constexpr double length = 0.58;
constexpr double vibratoRate = 24;

// u runs from 0 to 1 over the note. Each leg changes the pitch by equal ratios in equal times, as
// the ear hears it: halfway up from 2600 to 3450 it is about 2995, not 3025. Both legs give peak
// at the turn, so the pitch doesn't jump.
double glide(double u, const Tweet &tweet)
{
    constexpr double turn = 1.0 / 3;
    if (u < turn)
        return tweet.from * std::pow(tweet.peak / tweet.from, u / turn);
    return tweet.peak * std::pow(tweet.to / tweet.peak, (u - turn) / (1 - turn));
}

} // namespace

std::vector<std::int16_t> synthesizePirrowCue()
{
    const auto count = static_cast<std::size_t>(length * cueSampleRate);
    std::vector<double> signal(count, 0.0);
    for (const Tweet &tweet : tweets) {
        double phase = 0;
        const auto first = static_cast<std::size_t>(tweet.start * cueSampleRate);
        const auto last = std::min(count, first + static_cast<std::size_t>(tweet.length * cueSampleRate));
        for (std::size_t i = first; i < last; ++i) {
            const double t = double(i - first) / cueSampleRate;
            const double wobble = 1 + tweet.vibrato * std::sin(2 * std::numbers::pi * vibratoRate * t);
            // The phase is summed sample by sample because the pitch keeps changing; sin(2πft)
            // with a moving f would give wrong pitches.
            phase += 2 * std::numbers::pi * glide(t / tweet.length, tweet) * wobble / cueSampleRate;
            const double tone = std::sin(phase) + 0.12 * std::sin(2 * phase);
            signal[i] += tone * noteEnvelope(t, tweet.length, 0.0015, tweet.release);
        }
    }
    return toPcm16(signal, -6.0);
}

} // namespace mediagen
