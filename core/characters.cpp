// SPDX-License-Identifier: MIT
#include "core/characters.h"

namespace mod_media {

// Answers questions about a character by finding its row in the table; a code with no row gives an
// empty, zero or false answer, never a null access.
QString stemOf(qint16 code)
{
    const Character *character = findCharacter(code);
    return character ? QString::fromLatin1(character->stem) : QString();
}

int frameCount(qint16 code)
{
    const Character *character = findCharacter(code);
    return character ? character->frames : 0;
}

bool cueBeforeLoading(qint16 code, int frame)
{
    const Character *character = findCharacter(code);
    return character && character->cue.beforeLoading && character->cue.frame == frame;
}

bool cueAfterShowing(qint16 code, int frame)
{
    const Character *character = findCharacter(code);
    // For lundek this holds at frame 1 alone.
    return character && !character->cue.beforeLoading && character->cue.frame == frame;
}

}
