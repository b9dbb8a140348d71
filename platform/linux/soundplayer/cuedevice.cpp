// SPDX-License-Identifier: MIT
#include "platform/linux/soundplayer/cuedevice.h"

#include "platform/linux/sdlsound/convertedcue.h"
#include "platform/linux/sdlsound/sdlmixerlibrary.h"

#include <algorithm>

namespace platform {

namespace {

using namespace std::chrono_literals;

// A cue up to this much, converted, is written to the server whole (a server buffers
// 4 MiB, about 24 s of the stream, at most); a longer one is streamed from its file.
constexpr qint64 largestWholeCue = 4 << 20;
constexpr std::chrono::milliseconds longestSdlIdle = 3s;

// SDL keeps an error message for every thread it has failed on, and frees one for a
// thread it did not start only when asked, on that thread.
void releaseSdlThread()
{
    const SdlMixerLibrary *lib = SdlMixerLibrary::instance();
    if (lib && lib->tlsCleanup)
        lib->tlsCleanup();
}

}

CueDevice::CueDevice(bool askServer) : askServer(askServer), stream(releaseSdlThread) {}

CueDevice::~CueDevice()
{
    close();
    if (usedSdl)
        releaseSdlThread();
}

bool CueDevice::open()
{
    if (isOpen())
        return true;
    // SDL converts every cue, so it is loaded before a cue needs it.
    usedSdl = SdlMixerLibrary::instance() != nullptr;
    if (askServer && usedSdl && stream.open())
        return true;
    stream.close();
    return mixer.open();
}

void CueDevice::close()
{
    stream.close();
    mixer.close();
}

bool CueDevice::isOpen() const
{
    return stream.isOpen() || mixer.isOpen();
}

bool CueDevice::isLost() const
{
    return stream.isLost() || mixer.isLost();
}

std::chrono::milliseconds CueDevice::replaceCue(CueFile cue)
{
    if (!stream.isOpen())
        return mixer.replaceCue(cue);
    const SdlMixerLibrary *lib = SdlMixerLibrary::instance();
    ConvertedCue converted = lib ? convertCue(*lib, cue, std::min(largestWholeCue, stream.largestWrite()))
                                 : ConvertedCue();
    if (!lib && cue.file)
        std::fclose(cue.file);
    stream.play(converted.start, std::move(converted.rest));
    return converted.length;
}

bool CueDevice::isPlaying() const
{
    return stream.isOpen() ? stream.isPlaying() : mixer.isPlaying();
}

std::chrono::milliseconds CueDevice::idleClose(std::chrono::milliseconds longest) const
{
    return stream.isOpen() ? longest : std::min(longest, longestSdlIdle);
}

}
