// SPDX-License-Identifier: MIT
#include "platform/linux/soundplayer/soundplayer.h"

#include "platform/linux/sdlsound/cuefile.h"
#include "platform/linux/soundplayer/cuedevice.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace platform {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// What the player and its worker thread share; the worker keeps it alive after the player.
struct PlayerState
{
    PlayerState(std::chrono::milliseconds idleClose, bool askServer)
        : idleClose(idleClose), askServer(askServer)
    {
    }

    const std::chrono::milliseconds idleClose;
    const bool askServer;
    std::mutex mutex;
    std::condition_variable wake;
    // A path the worker has not taken up yet; it is turned into a file name only where
    // the file is opened.
    std::optional<QString> request;
    bool prepare = false;
    bool stopping = false;
    std::atomic<bool> deviceOpen = false;
    std::atomic<int> deviceCloses = 0;
};

namespace {

constexpr std::chrono::milliseconds recheck = 100ms;

void closeDevice(CueDevice &device, PlayerState &state)
{
    const bool wasOpen = state.deviceOpen;
    device.close();
    state.deviceOpen = false;
    if (wasOpen)
        ++state.deviceCloses;
}

// Opens the device, afresh when the one that is open has been lost.
void openDevice(CueDevice &device, PlayerState &state)
{
    if (device.isLost())
        closeDevice(device, state);
    if (device.open())
        state.deviceOpen = true;
}

// Returns when the device should close if nothing else is asked of it.
Clock::time_point startCue(CueDevice &device, const QString &path, PlayerState &state)
{
    const CueFile cue = openCueFile(path);
    if (cue.file)
        openDevice(device, state);
    const std::chrono::milliseconds length = device.replaceCue(cue);
    return Clock::now() + length + device.idleClose(state.idleClose);
}

// Opens the device ahead of a cue, without cutting short the time it stays open.
Clock::time_point prepareDevice(CueDevice &device, PlayerState &state, Clock::time_point closeAt)
{
    openDevice(device, state);
    return std::max(closeAt, Clock::now() + device.idleClose(state.idleClose));
}

// Sleeps on the condition variable without a timeout while the device is closed, so an
// idle program does no work at all.
void run(std::shared_ptr<PlayerState> state)
{
    CueDevice device(state->askServer);
    Clock::time_point closeAt;
    std::unique_lock<std::mutex> lock(state->mutex);
    const auto asked = [&] { return state->stopping || state->request || state->prepare; };
    while (!state->stopping) {
        if (state->request) {
            const QString path = std::move(*state->request);
            state->request.reset();
            lock.unlock();
            closeAt = startCue(device, path, *state);
            lock.lock();
        } else if (state->prepare) {
            state->prepare = false;
            lock.unlock();
            closeAt = prepareDevice(device, *state, closeAt);
            lock.lock();
        } else if (!device.isOpen()) {
            state->wake.wait(lock, asked);
        } else if (!state->wake.wait_until(lock, closeAt, asked)) {
            lock.unlock();
            // A server that fell behind may still be playing the cue; give it another while.
            if (device.isPlaying() && !device.isLost())
                closeAt = Clock::now() + std::max(device.idleClose(state->idleClose), recheck);
            else
                closeDevice(device, *state);
            lock.lock();
        }
    }
    lock.unlock();
    closeDevice(device, *state);
}

}

SoundPlayer::SoundPlayer(std::chrono::milliseconds idleClose, Device device)
    : state(std::make_shared<PlayerState>(idleClose, device == Device::serverFirst))
{
    try {
        std::thread(run, state).detach();
    } catch (const std::system_error &) {
        // Without a thread of its own the player stays silent rather than block the caller.
    }
}

SoundPlayer::~SoundPlayer()
{
    {
        const std::lock_guard<std::mutex> lock(state->mutex);
        state->stopping = true;
    }
    state->wake.notify_one();
}

void SoundPlayer::play(const QString &path)
{
    {
        const std::lock_guard<std::mutex> lock(state->mutex);
        state->request = path;
    }
    state->wake.notify_one();
}

void SoundPlayer::prepare()
{
    {
        const std::lock_guard<std::mutex> lock(state->mutex);
        state->prepare = true;
    }
    state->wake.notify_one();
}

bool SoundPlayer::isDeviceOpen() const
{
    return state->deviceOpen;
}

int SoundPlayer::deviceCloses() const
{
    return state->deviceCloses;
}

}
