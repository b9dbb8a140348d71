// SPDX-License-Identifier: MIT
#pragma once

namespace platform {

// SDL falls back to ALSA when no sound server answers, and libasound reports every
// missing card on stderr; the program stays quiet about sound it cannot play.
void silenceAlsaErrors();

}
