#pragma once

#include <QByteArray>
#include <QList>

// What a recording of the test cues sounds like. The cues are cosines at two levels,
// quiet (a quarter of full scale) and loud (half), so each stretch of a recording is
// silence, one cue, or something else: both at once, or noise.
namespace hearing {

inline constexpr double quiet = 0.25;
inline constexpr double loud = 0.5;

struct Stretch
{
    char level; // '.' silence, 'q' quiet cue, 'l' loud cue, '!' anything louder
    int cycles; // whole cycles of the cue in the stretch
};

// samples: 16-bit native-endian, any number of interleaved identical channels.
QList<Stretch> listen(const QByteArray &samples);

// The levels heard, silence at either end left out: "ql" is the quiet cue, then the loud one.
QByteArray levels(const QList<Stretch> &stretches);

// All the cycles heard at level.
int cycles(const QList<Stretch> &stretches, char level);

}
