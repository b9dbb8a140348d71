// SPDX-License-Identifier: MIT
#include "platform/linux/sdlsound/convertedcue.h"

#include "platform/linux/sdlsound/sdlmixerlibrary.h"
#include "platform/linux/sdlsound/streamedcue.h"

#include "formats/wavfile.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Read from a streamed cue's file at a time: a fraction of a second of most cues.
constexpr qint64 sliceBytes = 64 << 10;

QByteArray readAndClose(std::FILE *file, qint64 size)
{
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    bytes.truncate(qsizetype(std::fread(bytes.data(), 1, size_t(size), file)));
    std::fclose(file);
    return bytes;
}

// What SDL_mixer does with a chunk: SDL's WAV loader on the whole file, then SDL's
// converter.
QByteArray convertWhole(const SdlMixerLibrary &lib, CueFile cue)
{
    QByteArray wav = readAndClose(cue.file, cue.size);
    SDL_AudioSpec format{};
    Uint8 *samples = nullptr;
    Uint32 length = 0;
    if (!lib.loadWav(lib.rwFromConstMem(wav.constData(), int(wav.size())), 1, &format, &samples, &length))
        return {};
    wav = QByteArray();
    const int frame = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
    length -= frame > 0 ? length % Uint32(frame) : length;
    SDL_AudioCVT cvt{};
    const int needed = lib.buildAudioCvt(&cvt, format.format, format.channels, format.freq, AUDIO_S16LSB,
                                         streamChannels, streamRate);
    QByteArray converted;
    if (length == 0) {
        // No whole frame: nothing to play, and SDL may have handed back no buffer.
    } else if (needed == 0) {
        converted = QByteArray(reinterpret_cast<const char *>(samples), qsizetype(length));
    } else if (needed > 0 && qint64(length) * cvt.len_mult <= 0x7fffffff) {
        converted = QByteArray(qsizetype(length) * cvt.len_mult, Qt::Uninitialized);
        std::memcpy(converted.data(), samples, length);
        cvt.buf = reinterpret_cast<Uint8 *>(converted.data());
        cvt.len = int(length);
        if (lib.convertAudio(&cvt) == 0)
            converted.truncate(cvt.len_cvt);
        else
            converted.clear();
    }
    lib.freeWav(samples);
    return converted;
}

// A streamed cue's samples, slice by slice through SDL's WAV loader, and on through an
// SDL audio stream, which converts across the slices' seams as SDL_mixer's music does.
class StreamedSamples : public SampleSource
{
public:
    StreamedSamples(const SdlMixerLibrary &lib, CueFile cue) : lib(lib), cue(lib, cue) {}
    ~StreamedSamples() override
    {
        if (stream)
            lib.freeAudioStream(stream);
    }

    bool start()
    {
        if (!cue.start())
            return false;
        cue.position = cue.samplesAt();
        const QByteArray &format = cue.samplesFormat();
        const qint64 blockAlign = std::max<qint64>(1, qFromLittleEndian<quint16>(format.constData() + 12));
        slice = std::max(blockAlign, sliceBytes - sliceBytes % blockAlign);
        return putSlice();
    }

    qint64 read(char *into, qint64 count) override
    {
        count -= count % streamFrameBytes;
        qint64 done = 0;
        while (done < count) {
            const int got = lib.audioStreamGet(stream, into + done, int(std::min<qint64>(count - done, 1 << 30)));
            if (got < 0)
                break;
            done += got;
            if (got > 0)
                continue;
            if (ended)
                break;
            if (!putSlice()) {
                // SDL 2 keeps a resampling stream's last samples back at a flush when its
                // staging is empty, as it is after slices of whole packets: a silent frame
                // more lets them out, rather than cutting up to 512 frames off the end.
                if (stream && sourceFrame > 0)
                    lib.audioStreamPut(stream, QByteArray(sourceFrame, '\0').constData(), sourceFrame);
                lib.audioStreamFlush(stream);
                ended = true;
            }
        }
        return done;
    }

private:
    // Decodes the next slice into the audio stream, making it at the first.
    bool putSlice()
    {
        QByteArray bytes(qsizetype(slice), Qt::Uninitialized);
        bytes.truncate(qsizetype(cue.read(bytes.data(), slice)));
        if (bytes.isEmpty())
            return false;
        const QByteArray wav = formats::wav::headerBeforeSamples(cue.samplesFormat(), bytes.size()) + bytes;
        SDL_AudioSpec format{};
        Uint8 *samples = nullptr;
        Uint32 length = 0;
        if (!lib.loadWav(lib.rwFromConstMem(wav.constData(), int(wav.size())), 1, &format, &samples, &length))
            return false;
        if (!stream) {
            stream = lib.newAudioStream(format.format, format.channels, format.freq, AUDIO_S16LSB,
                                        streamChannels, streamRate);
            sourceFrame = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
        }
        const bool put = stream && lib.audioStreamPut(stream, samples, int(length)) == 0;
        lib.freeWav(samples);
        return put;
    }

    const SdlMixerLibrary &lib;
    StreamedCue cue;
    qint64 slice = 0;
    SDL_AudioStream *stream = nullptr;
    int sourceFrame = 0;
    bool ended = false;
};

}

ConvertedCue convertCue(const SdlMixerLibrary &lib, CueFile cue, qint64 largestWhole)
{
    ConvertedCue converted;
    if (!cue.file)
        return converted;
    const bool whole = cue.size <= largestWhole && cue.layout.seconds * streamBytesPerSecond <= largestWhole;
    if (whole) {
        converted.start = convertWhole(lib, cue);
    } else {
        auto streamed = std::make_unique<StreamedSamples>(lib, cue);
        if (!streamed->start())
            return converted;
        // Enough to play on while the server asks for the rest.
        converted.start = QByteArray(qsizetype(streamBytesPerSecond / 4), Qt::Uninitialized);
        converted.start.truncate(qsizetype(streamed->read(converted.start.data(), converted.start.size())));
        converted.rest = std::move(streamed);
    }
    if (converted.sounds())
        converted.length = std::chrono::milliseconds(qint64(cue.layout.seconds * 1000));
    return converted;
}

}
