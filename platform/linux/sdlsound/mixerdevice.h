// SPDX-License-Identifier: MIT
#pragma once

#include "platform/linux/sdlsound/cuefile.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>

namespace platform {

struct SdlMixerLibrary;

// The device's rate, and the frames SDL mixes at a time: a cue started at any moment is
// heard from the next mix on, up to one period (about 12 ms) later, on top of the
// server's own buffering.
inline constexpr int deviceRate = 44100;
inline constexpr int mixingFrames = 512;

// SDL's audio device, driven from one thread, playing one cue at a time: a cue of a few
// megabytes at the device's rate loaded whole, on SDL_mixer's one channel, a longer one
// streamed from its file as SDL_mixer's music. SDL has one device per process, so an
// open device also holds a process-wide lock until it is closed.
class MixerDevice
{
public:
    MixerDevice();
    ~MixerDevice();
    MixerDevice(const MixerDevice &) = delete;
    MixerDevice &operator=(const MixerDevice &) = delete;

    // May block for a long time: a sound server can accept the connection and never answer.
    bool open();
    void close();
    bool isOpen() const;
    // Whether SDL has given the open device up, as it does when the sound server goes away:
    // it goes on mixing into nothing, and only a device opened afresh is heard again.
    bool isLost() const;

    // Stops the cue that plays and starts cue instead, whose file it then owns; silence
    // when cue has no file or SDL cannot decode it. Returns how long the new cue lasts.
    std::chrono::milliseconds replaceCue(CueFile cue);
    bool isPlaying() const;

private:
    const SdlMixerLibrary *lib = nullptr;
    std::unique_lock<std::mutex> session;
    // SDL_mixer's chunk or music of the cue that plays, kept out of this header, where
    // SDL_mixer's own is not included.
    struct Loaded;
    std::unique_ptr<Loaded> loaded;
    int bytesPerSecond = 0;
    std::uint32_t deviceId = 0; // SDL's number for it
};

}
