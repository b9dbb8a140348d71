#pragma once

#include <QByteArray>

#include <cstdio>

namespace platform {

struct CueFile
{
    // Open for reading from its start; null when the cue is not to be played.
    std::FILE *file = nullptr;
    qint64 size = 0;
    // How long the samples last, as the format chunk tells.
    double seconds = 0;
};

// The WAV file at fileName (in the platform's file-name encoding); no file when it is
// not a regular file or not a RIFF WAVE that SDL_mixer can be trusted with. SDL_mixer
// allocates whatever length the file's headers declare for the parts it reads whole, and
// converts blocks of samples to the device's rate in one go: a lying header must never
// reach it, nor a sample rate so low that one block grows to gigabytes.
CueFile openCueFile(const QByteArray &fileName);

}
