// SPDX-License-Identifier: MIT
#pragma once

#include "platform/linux/pulsesound/pulsestream.h"
#include "platform/linux/sdlsound/cuefile.h"
#include "platform/linux/sdlsound/mixerdevice.h"

#include <chrono>

namespace platform {

// Where cues play: the player's own stream on the sound server, converted by SDL; or,
// where no server answers (a system with ALSA alone), SDL_mixer's device, which SDL
// opens on whatever it finds. Driven from one thread.
class CueDevice
{
public:
    // Goes straight to SDL_mixer's device when the server is not to be asked.
    explicit CueDevice(bool askServer = true);
    ~CueDevice();
    CueDevice(const CueDevice &) = delete;
    CueDevice &operator=(const CueDevice &) = delete;

    // May block for a long time: a sound server can accept the connection and never answer.
    bool open();
    void close();
    bool isOpen() const;
    // Whether the server went away, or SDL gave its device up; only a device opened
    // afresh is heard again.
    bool isLost() const;

    // Stops the cue that plays and starts cue instead, whose file it then owns; silence
    // when cue has no file or SDL cannot decode it. Returns how long the new cue lasts.
    std::chrono::milliseconds replaceCue(CueFile cue);
    bool isPlaying() const;

    // How long the idle device may stay open, at most longest: a corked stream costs
    // nothing, while SDL's device mixes silence for as long as it is open.
    std::chrono::milliseconds idleClose(std::chrono::milliseconds longest) const;

private:
    const bool askServer;
    bool usedSdl = false;
    PulseStream stream;
    MixerDevice mixer;
};

}
