// SPDX-License-Identifier: MIT
#pragma once

class QString;

namespace platform {

// Starts the WAV file at path and returns at once. A cue started while another
// is playing stops that one; a missing or unplayable file is silent.
void playSound(const QString &path);

// Gets the sound device ready for a cue that may come soon, and returns at once: a cue
// then starts without waiting for the sound library to load or the device to open. An
// idle device closes again after a while.
void prepareSound();

}
