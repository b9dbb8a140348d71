// SPDX-License-Identifier: MIT
#include "platform/linux/sdlsound/soundplayer.h"

#include "files/filenames.h"
#include "platform/linux/sdlsound/cuefile.h"
#include "platform/linux/sdlsound/mixerdevice.h"
#include "platform/linux/sdlsound/usablehome.h"

#include <QByteArray>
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
struct SoundWorker
{
    explicit SoundWorker(std::chrono::milliseconds idleClose) : idleClose(idleClose) {}

    const std::chrono::milliseconds idleClose;
    std::mutex mutex;
    std::condition_variable wake;
    std::optional<QByteArray> request;
    bool prepare = false;
    bool stopping = false;
    std::atomic<bool> deviceOpen = false;
    std::atomic<int> deviceCloses = 0;
};

namespace {

constexpr std::chrono::milliseconds recheck = 100ms;

// Before main, while no other thread can be reading the environment.
[[maybe_unused]] const bool homeChecked = (dropUnusableHome(), true);

void closeDevice(MixerDevice &device, SoundWorker &worker)
{
    const bool wasOpen = worker.deviceOpen;
    device.close();
    worker.deviceOpen = false;
    if (wasOpen)
        ++worker.deviceCloses;
}

// Opens the device, afresh when the one that is open has been lost.
void openDevice(MixerDevice &device, SoundWorker &worker)
{
    if (device.isLost())
        closeDevice(device, worker);
    if (device.open())
        worker.deviceOpen = true;
}

// Returns when the device should close if nothing else is asked of it.
Clock::time_point startCue(MixerDevice &device, const QByteArray &fileName,
                           SoundWorker &worker)
{
    const CueFile cue = openCueFile(fileName);
    if (cue.file)
        openDevice(device, worker);
    return Clock::now() + device.replaceCue(cue) + worker.idleClose;
}

// Opens the device ahead of a cue, without cutting short the time it stays open.
Clock::time_point prepareDevice(MixerDevice &device, SoundWorker &worker, Clock::time_point closeAt)
{
    openDevice(device, worker);
    return std::max(closeAt, Clock::now() + worker.idleClose);
}

// Sleeps on the condition variable without a timeout while the device is closed, so an
// idle program does no work at all.
void run(std::shared_ptr<SoundWorker> worker)
{
    MixerDevice device;
    Clock::time_point closeAt;
    std::unique_lock<std::mutex> lock(worker->mutex);
    const auto asked = [&] { return worker->stopping || worker->request || worker->prepare; };
    while (!worker->stopping) {
        if (worker->request) {
            const QByteArray fileName = std::move(*worker->request);
            worker->request.reset();
            lock.unlock();
            closeAt = startCue(device, fileName, *worker);
            lock.lock();
        } else if (worker->prepare) {
            worker->prepare = false;
            lock.unlock();
            closeAt = prepareDevice(device, *worker, closeAt);
            lock.lock();
        } else if (!device.isOpen()) {
            worker->wake.wait(lock, asked);
        } else if (!worker->wake.wait_until(lock, closeAt, asked)) {
            lock.unlock();
            // A server that fell behind may still be playing the cue; give it another while.
            if (device.isPlaying() && !device.isLost())
                closeAt = Clock::now() + std::max(worker->idleClose, recheck);
            else
                closeDevice(device, *worker);
            lock.lock();
        }
    }
    lock.unlock();
    closeDevice(device, *worker);
}

}

SoundPlayer::SoundPlayer(std::chrono::milliseconds idleClose)
    : worker(std::make_shared<SoundWorker>(idleClose))
{
    try {
        std::thread(run, worker).detach();
    } catch (const std::system_error &) {
        // Without a thread of its own the player stays silent rather than block the caller.
    }
}

SoundPlayer::~SoundPlayer()
{
    {
        const std::lock_guard<std::mutex> lock(worker->mutex);
        worker->stopping = true;
    }
    worker->wake.notify_one();
}

void SoundPlayer::play(const QString &path)
{
    QByteArray fileName = files::encodeFileName(path);
    {
        const std::lock_guard<std::mutex> lock(worker->mutex);
        worker->request = std::move(fileName);
    }
    worker->wake.notify_one();
}

void SoundPlayer::prepare()
{
    {
        const std::lock_guard<std::mutex> lock(worker->mutex);
        worker->prepare = true;
    }
    worker->wake.notify_one();
}

bool SoundPlayer::isDeviceOpen() const
{
    return worker->deviceOpen;
}

int SoundPlayer::deviceCloses() const
{
    return worker->deviceCloses;
}

}
