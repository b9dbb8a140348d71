// SPDX-License-Identifier: MIT
#pragma once

#include "core/characters.h"

#include <QString>

// The state the three windows share. Only the UI thread touches it.
namespace mod_media {

// nocharacter until the first rest picture has loaded, then pirrow or lundek.
extern qint16 curchar;
// The stem of curchar's character.
extern QString charname;
// Always ends in a separator; file paths are this followed by a file name.
extern QString mediapath;

// Starts the current character's cue; a missing or broken file is silent.
void playcharsound();

}
