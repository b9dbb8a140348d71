// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>

// What a recording of the test cues sounds like. The cues are cosines at two levels,
// quiet (a quarter of full scale) and loud (half), so each stretch of a recording is
// silence, one cue, or something else: both at once, or noise.
//
// A sound server whose client falls behind plays silence in its place and goes on with
// the samples that are due by then, so a busy machine breaks a cue up with dropouts.
// Silences shorter than a dropout may last are left out of what is heard; a stretch
// measures the sink's time from its first sample to its last, dropouts included.
namespace hearing {

inline constexpr double quiet = 0.25;
inline constexpr double loud = 0.5;

struct Stretch
{
    char level; // '.' silence, 'q' quiet cue, 'l' loud cue, '!' anything louder
    int cycles; // whole cycles of the cue heard in the stretch
    // Where the stretch lies in the recording, in samples: its first and one past its last.
    qsizetype begin;
    qsizetype end;
};

// samples: 16-bit native-endian, any number of interleaved identical channels.
QList<Stretch> listen(const QByteArray &samples);

// The levels heard, silence at either end left out: "ql" is the quiet cue, then the loud one.
QByteArray levels(const QList<Stretch> &stretches);

// All the cycles heard at level.
int cycles(const QList<Stretch> &stretches, char level);

// The samples that the stretches at level span, dropouts included.
qsizetype span(const QList<Stretch> &stretches, char level);

// The longest silence between the first sound in samples and the last, in samples; 0 when
// there is none, as in a cue that has played without a dropout.
qsizetype longestSilenceWithin(const QByteArray &samples);

}
