// SPDX-License-Identifier: MIT
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

namespace platform {

// The few SDL and SDL_mixer entry points the player uses, looked up at run time so that
// the program neither links the libraries nor pays for their codecs until a cue plays.
struct SdlMixerLibrary
{
    decltype(&::SDL_SetHint) setHint;
    decltype(&::SDL_InitSubSystem) initSubSystem;
    decltype(&::SDL_QuitSubSystem) quitSubSystem;
    decltype(&::SDL_RWFromConstMem) rwFromConstMem;
    decltype(&::SDL_AllocRW) allocRw;
    decltype(&::SDL_FreeRW) freeRw;
    decltype(&::SDL_LoadWAV_RW) loadWav;
    decltype(&::SDL_FreeWAV) freeWav;
    decltype(&::SDL_GetAudioDeviceStatus) audioDeviceStatus;
    decltype(&::SDL_BuildAudioCVT) buildAudioCvt;
    decltype(&::SDL_ConvertAudio) convertAudio;
    decltype(&::SDL_NewAudioStream) newAudioStream;
    decltype(&::SDL_AudioStreamPut) audioStreamPut;
    decltype(&::SDL_AudioStreamGet) audioStreamGet;
    decltype(&::SDL_AudioStreamFlush) audioStreamFlush;
    decltype(&::SDL_FreeAudioStream) freeAudioStream;
    decltype(&::SDL_TLSCleanup) tlsCleanup; // null before SDL 2.0.16
    decltype(&::Mix_OpenAudioDevice) openAudioDevice;
    decltype(&::Mix_CloseAudio) closeAudio;
    decltype(&::Mix_QuerySpec) querySpec;
    decltype(&::Mix_AllocateChannels) allocateChannels;
    decltype(&::Mix_LoadWAV_RW) loadWavRw;
    decltype(&::Mix_FreeChunk) freeChunk;
    decltype(&::Mix_PlayChannelTimed) playChannelTimed;
    decltype(&::Mix_HaltChannel) haltChannel;
    decltype(&::Mix_Playing) playing;
    decltype(&::Mix_LoadMUS_RW) loadMusicRw;
    decltype(&::Mix_FreeMusic) freeMusic;
    decltype(&::Mix_PlayMusic) playMusic;
    decltype(&::Mix_HaltMusic) haltMusic;
    decltype(&::Mix_PlayingMusic) playingMusic;

    // Loads both libraries on the first call; null for good when either is missing.
    static const SdlMixerLibrary *instance();
};

}
