// SPDX-License-Identifier: MIT
#include "core/mod_media.h"

#include "core/mediafiles.h"
#include "platform/sound.h"

namespace mod_media {

// Holds the shared state, from which playcharsound builds the cue's path when called.
qint16 curchar = nocharacter;
QString charname;
QString mediapath;

void playcharsound()
{
    platform::playSound(soundPath(mediapath, charname));
}

}
