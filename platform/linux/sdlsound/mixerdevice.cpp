// SPDX-License-Identifier: MIT
#include "platform/linux/sdlsound/mixerdevice.h"

#include "platform/services.h"
#include "platform/linux/sdlsound/alsaerrors.h"
#include "platform/linux/sdlsound/sdlmixerlibrary.h"
#include "platform/linux/sdlsound/streamedcue.h"

#include <QByteArray>

namespace platform {

namespace {

constexpr int channels = 2;
// Loaded whole, a cue and the one that replaces it take twice this at most, and their
// file's bytes once; SDL's conversion of a cue to the device's rate is fast and exact,
// where its streaming loses the last few milliseconds of a cue at another rate.
constexpr qint64 largestWholeCue = 16 << 20;

std::mutex &deviceMutex()
{
    static std::mutex mutex;
    return mutex;
}

void nameTheStream(const SdlMixerLibrary &lib)
{
    lib.setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    lib.setHint(SDL_HINT_APP_NAME, applicationTitle);
    lib.setHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, applicationTitle);
    lib.setHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, applicationTitle);
}

// SDL_mixer does not tell which device it opened. SDL numbers the devices opened by
// name from 2, and the process opens no other (the session lock), so it is the one
// that plays; 0 when none does.
SDL_AudioDeviceID openDeviceId(const SdlMixerLibrary &lib)
{
    constexpr SDL_AudioDeviceID firstId = 2;
    constexpr SDL_AudioDeviceID mostDevices = 16;
    for (SDL_AudioDeviceID id = firstId; id < firstId + mostDevices; ++id) {
        if (lib.audioDeviceStatus(id) != SDL_AUDIO_STOPPED)
            return id;
    }
    return 0;
}

}

struct MixerDevice::Loaded
{
    Mix_Chunk *chunk = nullptr;
    Mix_Music *music = nullptr;
};

MixerDevice::MixerDevice() : loaded(std::make_unique<Loaded>()) {}

MixerDevice::~MixerDevice()
{
    close();
    // The thread ends with its device, and SDL frees what it keeps for a thread that it did
    // not start itself (its error message) only when asked.
    if (lib && lib->tlsCleanup)
        lib->tlsCleanup();
}

bool MixerDevice::open()
{
    if (isOpen())
        return true;
    lib = SdlMixerLibrary::instance();
    if (!lib)
        return false;

    std::unique_lock<std::mutex> lock(deviceMutex());
    silenceAlsaErrors();
    nameTheStream(*lib);
    if (lib->initSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (lib->openAudioDevice(deviceRate, AUDIO_S16SYS, channels, mixingFrames, nullptr, 0) != 0) {
        lib->quitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    lib->allocateChannels(1);

    int openFrequency = 0;
    Uint16 openFormat = 0;
    int openChannels = 0;
    if (!lib->querySpec(&openFrequency, &openFormat, &openChannels)) {
        lib->closeAudio();
        lib->quitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    bytesPerSecond = openFrequency * openChannels * (SDL_AUDIO_BITSIZE(openFormat) / 8);
    deviceId = openDeviceId(*lib);
    session = std::move(lock);
    return true;
}

void MixerDevice::close()
{
    if (!isOpen())
        return;
    lib->haltChannel(-1);
    lib->haltMusic();
    if (loaded->chunk) {
        lib->freeChunk(loaded->chunk);
        loaded->chunk = nullptr;
    }
    if (loaded->music) {
        lib->freeMusic(loaded->music);
        loaded->music = nullptr;
    }
    lib->closeAudio();
    lib->quitSubSystem(SDL_INIT_AUDIO);
    session.unlock();
}

bool MixerDevice::isOpen() const
{
    return session.owns_lock();
}

bool MixerDevice::isLost() const
{
    return isOpen() && deviceId != 0 && lib->audioDeviceStatus(deviceId) == SDL_AUDIO_STOPPED;
}

namespace {

QByteArray readAndClose(std::FILE *file, qint64 size)
{
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    bytes.truncate(qsizetype(std::fread(bytes.data(), 1, size_t(size), file)));
    std::fclose(file);
    return bytes;
}

}

std::chrono::milliseconds MixerDevice::replaceCue(CueFile cue)
{
    if (!isOpen()) {
        if (cue.file)
            std::fclose(cue.file);
        return {};
    }
    const bool whole = cue.size <= largestWholeCue && cue.layout.seconds * bytesPerSecond <= largestWholeCue;
    Mix_Chunk *nextChunk = nullptr;
    Mix_Music *nextMusic = nullptr;
    if (cue.file && whole) {
        const QByteArray wav = readAndClose(cue.file, cue.size);
        nextChunk = lib->loadWavRw(lib->rwFromConstMem(wav.constData(), int(wav.size())), 1);
    } else if (cue.file) {
        if (SDL_RWops *stream = openStreamedCue(*lib, cue))
            nextMusic = lib->loadMusicRw(stream, 1);
    }
    // Starting a chunk on a busy channel, or music over music, swaps it in within one
    // mixing pass, so the old cue goes without a gap or an overlap; halting first could
    // let silence slip in between.
    const bool started = nextChunk
        ? nextChunk->alen > 0 && lib->playChannelTimed(0, nextChunk, 0, -1) >= 0
        : nextMusic && lib->playMusic(nextMusic, 1) == 0;
    if (!started || !nextChunk)
        lib->haltChannel(-1);
    if (!started || !nextMusic)
        lib->haltMusic();
    if (loaded->chunk)
        lib->freeChunk(loaded->chunk);
    if (loaded->music)
        lib->freeMusic(loaded->music);
    loaded->chunk = nextChunk;
    loaded->music = nextMusic;
    if (!started)
        return {};
    return std::chrono::milliseconds(qint64(cue.layout.seconds * 1000));
}

bool MixerDevice::isPlaying() const
{
    return isOpen() && (lib->playing(-1) > 0 || lib->playingMusic() > 0);
}

}
