#include "platform/linux/sdlsound/mixerdevice.h"

#include "platform/services.h"
#include "platform/linux/sdlsound/alsaerrors.h"
#include "platform/linux/sdlsound/sdlmixerlibrary.h"

#include <QByteArray>

namespace platform {

namespace {

// 512 frames keep a cue audible within about 12 ms of being started, on top of the server's
// own buffering.
constexpr int frequency = 44100;
constexpr int channels = 2;
constexpr int bufferFrames = 512;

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

}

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
    if (lib->openAudioDevice(frequency, AUDIO_S16SYS, channels, bufferFrames, nullptr, 0) != 0) {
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
    session = std::move(lock);
    return true;
}

void MixerDevice::close()
{
    if (!isOpen())
        return;
    lib->haltChannel(-1);
    if (chunk) {
        lib->freeChunk(chunk);
        chunk = nullptr;
    }
    lib->closeAudio();
    lib->quitSubSystem(SDL_INIT_AUDIO);
    session.unlock();
}

bool MixerDevice::isOpen() const
{
    return session.owns_lock();
}

std::chrono::milliseconds MixerDevice::replaceCue(const QByteArray &wav)
{
    if (!isOpen())
        return {};
    Mix_Chunk *next = nullptr;
    if (!wav.isEmpty())
        next = lib->loadWavRw(lib->rwFromConstMem(wav.constData(), int(wav.size())), 1);
    // Starting a chunk on a busy channel swaps it in within one mixing pass, so the old cue
    // goes without a gap or an overlap; halting first could let silence slip in between.
    const bool started = next && next->alen > 0 && lib->playChannelTimed(0, next, 0, -1) >= 0;
    if (!started)
        lib->haltChannel(-1);
    if (chunk)
        lib->freeChunk(chunk);
    chunk = next;
    if (!started)
        return {};
    return std::chrono::milliseconds(qint64(chunk->alen) * 1000 / bytesPerSecond);
}

bool MixerDevice::isPlaying() const
{
    return isOpen() && lib->playing(-1) > 0;
}

}
