// SPDX-License-Identifier: MIT
#pragma once

#include "files/wavwalk.h"

#include <QtGlobal>

#include <cstdio>

class QString;

namespace platform {

struct CueFile
{
    // Open for reading from its start; null when the cue is not to be played.
    std::FILE *file = nullptr;
    qint64 size = 0;
    // Where its format and samples lie, and how long they last.
    files::WavLayout layout;
};

// The WAV file at path; no file when it is not a regular file or not a RIFF WAVE that
// SDL_mixer can be trusted with (wavLayout).
CueFile openCueFile(const QString &path);

}
