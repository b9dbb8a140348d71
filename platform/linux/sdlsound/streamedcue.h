// SPDX-License-Identifier: MIT
#pragma once

#include "platform/linux/sdlsound/cuefile.h"

struct SDL_RWops;

namespace platform {

struct SdlMixerLibrary;

// A cue too long to load whole, as SDL_mixer's music streams it: a WAV file of the cue's
// format and samples alone, read from the cue's file as it plays. Nothing else of the file
// reaches SDL_mixer, which would honour a sampler chunk's loop points and play a sample
// library's cue for ever; and samples in a format it cannot stream (MS and IMA ADPCM) are
// decoded a few blocks at a time by SDL's own decoder, as the cue loaded whole would be.
// Owns the cue's file; null, with the file closed, when the cue cannot be streamed.
SDL_RWops *openStreamedCue(const SdlMixerLibrary &lib, CueFile cue);

}
