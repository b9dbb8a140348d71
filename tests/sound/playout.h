// SPDX-License-Identifier: MIT
#pragma once

class QString;

namespace platform {
class SoundPlayer;
}

// Starts the cue at path and returns once it has been heard for a while (300 ms after the
// device opened), so that a cue started next cuts it short. False when the device has
// not opened within ten seconds.
bool startPlaying(platform::SoundPlayer &player, const QString &path);

// Plays the cue at path and waits until the device has closed after it: the cue, and
// whatever it cut short, has then played out. False when the device has not closed within
// twenty seconds. It need not see the device open, so a busy machine that lets the test
// look only once the cue is over does not fool it.
bool playOut(platform::SoundPlayer &player, const QString &path);
