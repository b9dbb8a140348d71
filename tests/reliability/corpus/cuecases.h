#pragma once

#include <QByteArray>
#include <QList>

namespace corpus {

inline constexpr int toneFrequency = 735;
inline constexpr int toneCycles = 220; // 0.3 s

struct CueCase
{
    const char *name;
    QByteArray bytes;
    // Whether a correct player makes the tone heard; otherwise it plays silence.
    bool playable = false;
};

// WAV files in the formats a cue may come in, and files whose format chunk lies
// while their sample data is in place: those get past a check of the file's frame
// to the decoder. Every tone is toneCycles of toneFrequency at amplitude.
QList<CueCase> cueCases(double amplitude);

}
