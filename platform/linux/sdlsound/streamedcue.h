// SPDX-License-Identifier: MIT
#pragma once

#include "platform/linux/sdlsound/cuefile.h"

#include <QByteArray>

#include <memory>

struct SDL_RWops;

namespace platform {

struct SdlMixerLibrary;

// A cue too long to load whole, as it is streamed: a WAV file of the cue's format and
// samples alone, read from the cue's file as it plays. Nothing else of the file is read,
// so a sampler chunk's loop points cannot make a sample library's cue play for ever; and
// samples in a format SDL cannot stream (MS and IMA ADPCM) are decoded a few blocks at a
// time by SDL's own decoder, as the cue loaded whole would be.
class StreamedCue
{
public:
    // Owns the cue's file.
    StreamedCue(const SdlMixerLibrary &lib, CueFile cue);
    ~StreamedCue();
    StreamedCue(const StreamedCue &) = delete;
    StreamedCue &operator=(const StreamedCue &) = delete;

    // Reads the cue's format, and decodes what it must to know the stream's length; false
    // when the cue cannot be streamed.
    bool start();

    // The WAV file's length, and where its samples begin.
    qint64 size() const { return top.size() + dataLength; }
    qint64 samplesAt() const { return top.size(); }
    // The format of its samples, as a fmt chunk's body.
    const QByteArray &samplesFormat() const { return yields; }

    // Fills into with up to count bytes from the file's position on, and moves it on.
    qint64 read(char *into, qint64 count);
    qint64 position = 0;

private:
    qint64 readSome(char *into, qint64 count);
    qint64 wholeBlocks() const { return layout.dataLength / blockAlign; }
    const QByteArray &groupAt(qint64 at);
    QByteArray readFile(qint64 at, qint64 count) const;
    // Also tells the decoded samples' channels and rate, when asked.
    QByteArray decode(qint64 at, qint64 count, int *channels = nullptr, int *rate = nullptr) const;

    const SdlMixerLibrary &lib;
    std::FILE *const file;
    const files::WavLayout layout;
    QByteArray format;
    QByteArray yields;
    QByteArray top;
    qint64 dataLength = 0;
    bool decodes = false;
    qint64 blockAlign = 0;
    qint64 decodedBlock = 0;
    QByteArray tail;
    QByteArray decoded;
    qint64 decodedGroup = -1;
};

// The streamed cue as SDL_mixer's music reads it; null, with the file closed, when the
// cue cannot be streamed.
SDL_RWops *openStreamedCue(const SdlMixerLibrary &lib, CueFile cue);

}
