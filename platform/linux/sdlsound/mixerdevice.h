#pragma once

#include <chrono>
#include <mutex>

class QByteArray;
struct Mix_Chunk;

namespace platform {

struct SdlMixerLibrary;

// SDL's audio device with one mixer channel, driven from one thread. SDL has one device
// per process, so an open device also holds a process-wide lock until it is closed.
class MixerDevice
{
public:
    MixerDevice() = default;
    ~MixerDevice();
    MixerDevice(const MixerDevice &) = delete;
    MixerDevice &operator=(const MixerDevice &) = delete;

    // May block for a long time: a sound server can accept the connection and never answer.
    bool open();
    void close();
    bool isOpen() const;

    // Stops the cue that plays and starts wav instead; silence when wav is empty or SDL
    // cannot decode it. Returns how long the new cue lasts.
    std::chrono::milliseconds replaceCue(const QByteArray &wav);
    bool isPlaying() const;

private:
    const SdlMixerLibrary *lib = nullptr;
    std::unique_lock<std::mutex> session;
    Mix_Chunk *chunk = nullptr;
    int bytesPerSecond = 0;
};

}
