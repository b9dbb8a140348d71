// SPDX-License-Identifier: MIT
#pragma once

#include "files.h"

#include <QList>

namespace corpus {

inline constexpr int toneFrequency = 735;
inline constexpr int toneCycles = 220; // 0.3 s

struct CueCase
{
    const char *name;
    MakeFile make;
    // Whether a correct player makes the tone heard; otherwise it plays silence.
    bool playable = false;
};

// WAV files in the formats a cue may come in; files whose format chunk lies while their
// sample data is in place, which get past a check of the file's frame to the decoder;
// broken files; and odd files in a cue's place. Every tone is toneCycles of toneFrequency
// at amplitude.
QList<CueCase> cueCases(double amplitude);

}
