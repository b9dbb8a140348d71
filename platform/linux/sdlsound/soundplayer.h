// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <memory>

class QString;

namespace platform {

struct PlayerState;

// Plays WAV cues one at a time through SDL_mixer. Everything that may block (loading SDL,
// opening the device, reading the file) happens on a worker thread of the player's own,
// so play() returns at once. The device is opened for the first cue, or ahead of it by
// prepare(), and closed after idleClose of silence, because an open stream keeps the
// sound server busy.
class SoundPlayer
{
public:
    explicit SoundPlayer(std::chrono::milliseconds idleClose = std::chrono::seconds(3));
    // Returns at once; a worker still stuck in opening the device finishes on its own.
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer &) = delete;
    SoundPlayer &operator=(const SoundPlayer &) = delete;

    // Stops the cue that plays and starts the one at path; a file that cannot be played
    // is silent. A request that the worker has not taken up yet is replaced.
    void play(const QString &path);
    // Loads SDL and opens the device, if they are not already, for a cue that may come
    // soon; the device closes after idleClose unless a cue comes.
    void prepare();

    bool isDeviceOpen() const;
    // How often the device has closed: a cue has played out once this has grown since
    // it was asked for, however briefly the device was open.
    int deviceCloses() const;

private:
    std::shared_ptr<PlayerState> state;
};

}
