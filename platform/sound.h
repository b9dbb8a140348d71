#pragma once

class QString;

namespace platform {

// Starts the WAV file at path and returns at once. A cue started while another
// is playing stops that one; a missing or unplayable file is silent.
void playSound(const QString &path);

}
