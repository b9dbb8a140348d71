// SPDX-License-Identifier: MIT
#include "platform/linux/sdlsound/sdlmixerlibrary.h"

#include "platform/linux/librarysymbol.h"

#include <dlfcn.h>

namespace platform {

namespace {

// Builds the one table of SDL and SDL_mixer functions through which the sound code makes its
// library calls. The first call to instance() runs load(), which opens the two libraries, looks up
// each function by name and hands out the table only if the required ones were all found. Later
// calls get the same pointer, so callers need to test it for null but never have to release it.
const SdlMixerLibrary *load()
{
    // Never closed: SDL keeps threads and callbacks of its own while a device is open.
    void *sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    // SDL_mixer is tried only once SDL has loaded, so the single null test below covers a failure
    // of either.
    void *mixer = sdl ? dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!mixer)
        return nullptr;

    // Static, because callers keep the returned pointer, and so zeroed before the lookups begin.
    static SdlMixerLibrary lib;
    // The chain stops at the first name that is not found and leaves the later pointers null; such
    // a partly filled table is never returned.
    const bool complete = resolve(sdl, "SDL_SetHint", lib.setHint)
            && resolve(sdl, "SDL_InitSubSystem", lib.initSubSystem)
            && resolve(sdl, "SDL_QuitSubSystem", lib.quitSubSystem)
            && resolve(sdl, "SDL_RWFromConstMem", lib.rwFromConstMem)
            && resolve(sdl, "SDL_GetAudioDeviceStatus", lib.audioDeviceStatus)
            && resolve(sdl, "SDL_AllocRW", lib.allocRw)
            && resolve(sdl, "SDL_FreeRW", lib.freeRw)
            && resolve(sdl, "SDL_LoadWAV_RW", lib.loadWav)
            && resolve(sdl, "SDL_FreeWAV", lib.freeWav)
            && resolve(sdl, "SDL_BuildAudioCVT", lib.buildAudioCvt)
            && resolve(sdl, "SDL_ConvertAudio", lib.convertAudio)
            && resolve(sdl, "SDL_NewAudioStream", lib.newAudioStream)
            && resolve(sdl, "SDL_AudioStreamPut", lib.audioStreamPut)
            && resolve(sdl, "SDL_AudioStreamGet", lib.audioStreamGet)
            && resolve(sdl, "SDL_AudioStreamFlush", lib.audioStreamFlush)
            && resolve(sdl, "SDL_FreeAudioStream", lib.freeAudioStream)
            && resolve(mixer, "Mix_OpenAudioDevice", lib.openAudioDevice)
            && resolve(mixer, "Mix_CloseAudio", lib.closeAudio)
            && resolve(mixer, "Mix_QuerySpec", lib.querySpec)
            && resolve(mixer, "Mix_AllocateChannels", lib.allocateChannels)
            && resolve(mixer, "Mix_LoadWAV_RW", lib.loadWavRw)
            && resolve(mixer, "Mix_FreeChunk", lib.freeChunk)
            && resolve(mixer, "Mix_PlayChannelTimed", lib.playChannelTimed)
            && resolve(mixer, "Mix_HaltChannel", lib.haltChannel)
            && resolve(mixer, "Mix_Playing", lib.playing)
            && resolve(mixer, "Mix_LoadMUS_RW", lib.loadMusicRw)
            && resolve(mixer, "Mix_FreeMusic", lib.freeMusic)
            && resolve(mixer, "Mix_PlayMusic", lib.playMusic)
            && resolve(mixer, "Mix_HaltMusic", lib.haltMusic)
            && resolve(mixer, "Mix_PlayingMusic", lib.playingMusic);
    // Left out of the chain, so that an SDL without this function is still accepted; callers must
    // test the pointer before using it, as ~MixerDevice does.
    resolve(sdl, "SDL_TLSCleanup", lib.tlsCleanup);
    return complete ? &lib : nullptr;
}

}

const SdlMixerLibrary *SdlMixerLibrary::instance()
{
    // The language runs this initialiser once even when threads race here, the others waiting for
    // it. A null result is kept as well, so a failed load is not tried again.
    static const SdlMixerLibrary *const lib = load();
    return lib;
}

}
