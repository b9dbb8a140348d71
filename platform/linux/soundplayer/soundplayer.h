// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <memory>

class QString;

namespace platform {

struct PlayerState;

// Plays WAV cues one at a time: on a stream of its own on the sound server, or through
// SDL_mixer where there is none (CueDevice). Everything that may block (loading the
// libraries, connecting, reading the file) happens on a worker thread of the player's
// own, so play() returns at once. The device is opened for the first cue, or ahead of it
// by prepare(), and closed after idleClose of silence (SDL's after 3 s at most, as it
// keeps the server or the sound card busy while it is open).
class SoundPlayer
{
public:
    enum class Device {
        serverFirst,
        // SDL_mixer's device alone, as the player played before it had a stream of its own.
        sdlMixer,
    };

    explicit SoundPlayer(std::chrono::milliseconds idleClose = std::chrono::seconds(20),
                         Device device = Device::serverFirst);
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
