#pragma once

#include <QString>

// The state the three windows share. Only the UI thread touches it.
namespace mod_media {

inline constexpr qint16 nocharacter = 0;
inline constexpr qint16 pirrow = 1;
inline constexpr qint16 lundek = 2;

extern qint16 curchar;
extern QString charname;
// Always ends in a separator; file paths are this followed by a file name.
extern QString mediapath;

// Starts the current character's cue; a missing or broken file is silent.
void playcharsound();

}
