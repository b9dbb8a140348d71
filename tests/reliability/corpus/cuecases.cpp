// SPDX-License-Identifier: MIT
#include "cuecases.h"

#include "files.h"
#include "wavfile.h"

#include <QRandomGenerator>

namespace corpus {
namespace {

// The lambda holds its own copy of the bytes, so the case outlives whatever built it and can be
// written to several paths with the same result.
MakeFile file(QByteArray bytes)
{
    return [bytes](const QString &path) { return writeFile(path, bytes); };
}

// The whole file is built while the list is made; putting the case in place merely writes it. The
// closing true marks the case as one whose tone must be heard.
CueCase playable(const char *name, const wav::Format &format, double amplitude,
                 const QList<QByteArray> &chunksBefore = {})
{
    return {name,
            file(wav::file(format, wav::tone(format, toneFrequency, toneCycles, amplitude),
                           chunksBefore)),
            true};
}

// The tone as 16-bit mono at 44.1 kHz, under a format chunk that says otherwise.
CueCase lying(const char *name, const wav::Format &declared, double amplitude)
{
    // The samples come from a default Format while the header comes from declared, so the two
    // disagree by design. Leaving out the third field keeps playable false: silence is expected.
    return {name,
            file(wav::file(declared, wav::tone(wav::Format(), toneFrequency, toneCycles,
                                               amplitude)))};
}

// The bytes are taken as they are, with no check, and playable stays false.
CueCase broken(const char *name, QByteArray bytes)
{
    return {name, file(std::move(bytes))};
}

QList<CueCase> wellFormed(double amplitude)
{
    using wav::pcm, wav::ieeeFloat, wav::extensible;
    // Built once here and handed to the LIST case below, where it stands before the samples, so a
    // reader has to step over it to find them.
    const QByteArray info = wav::chunk("LIST", "INFO" + wav::chunk("INAM", "Pirrow\0"));
    // An empty format stands for the default, 16-bit mono at 44.1 kHz. There a cycle of 735 Hz is
    // exactly 60 samples, so 220 cycles are 13200 samples, or 26400 bytes. The sampler loop from 0
    // to 4409 spans 4410 of them, a tenth of a second.
    return {
        playable("8-bit mono", {pcm, 1, 44100, 8}, amplitude),
        playable("8-bit mono at 22.05 kHz", {pcm, 1, 22050, 8}, amplitude),
        playable("16-bit mono", {pcm, 1, 44100, 16}, amplitude),
        playable("16-bit stereo", {pcm, 2, 44100, 16}, amplitude),
        playable("16-bit mono at 48 kHz", {pcm, 1, 48000, 16}, amplitude),
        playable("24-bit stereo", {pcm, 2, 44100, 24}, amplitude),
        playable("32-bit float stereo", {ieeeFloat, 2, 44100, 32}, amplitude),
        playable("24-bit extensible", {extensible, 2, 44100, 24, pcm}, amplitude),
        playable("float extensible at 48 kHz", {extensible, 1, 48000, 32, ieeeFloat}, amplitude),
        playable("a LIST chunk before the samples", {}, amplitude, {info}),
        playable("a sampler chunk looping its first tenth of a second", {}, amplitude,
                 {wav::samplerLoop(0, 4409, 0)}),
        // Taggers append ID3v1's 128 bytes to any file, outside its RIFF chunk.
        {"an ID3v1 tag after the RIFF chunk",
         file(wav::file({}, wav::tone({}, toneFrequency, toneCycles, amplitude))
              + "TAG" + QByteArray(125, ' ')),
         true},
        {"a RIFF length of zero, as a writer to a pipe leaves it",
         file(wav::file({}, wav::tone({}, toneFrequency, toneCycles, amplitude))
                      .replace(4, 4, QByteArray(4, '\0'))),
         true},
        // A chunk of odd length ends in a pad byte that belongs to no chunk.
        playable("a JUNK chunk of 3 bytes before the samples", {}, amplitude,
                 {wav::chunk("JUNK", "abc")}),
        playable("an ID3 tag of odd length before the samples", {}, amplitude,
                 {wav::chunk("id3 ", QByteArray("ID3\4\0\0\0\0\0\1\0", 11))}),
        // Larger than a cue was once allowed to be, by alignment padding; made when put in place.
        {"17 MiB with a JUNK chunk",
         [amplitude](const QString &path) {
             // Only the amplitude is captured, so the list doesn't carry the 17 MiB; tone and
             // chunk are built anew at each call and freed after the write. The fuzz seed writer
             // makes this file too, then drops it for its size.
             const wav::Format plain;
             return writeFile(path, wav::file(plain,
                                              wav::tone(plain, toneFrequency, toneCycles, amplitude),
                                              {wav::chunk("JUNK", QByteArray(17 << 20, '\0'))}));
         },
         true},
    };
}

QList<CueCase> lyingOrBroken(double amplitude)
{
    using wav::pcm, wav::extensible;
    const wav::Format plain;
    const QByteArray tone = wav::tone(plain, toneFrequency, toneCycles, amplitude);
    // The whole file and the bare header share one format, so the cut cases below differ from a
    // playable file just by what is missing.
    const QByteArray whole = wav::file(plain, tone);
    // A file with no samples at all: its data chunk is empty, not cut.
    const QByteArray header = wav::file(plain, {});
    // Format tag, channels and half of the sample rate of a PCM format chunk.
    const QByteArray shortFmt("\1\0\1\0\x44\xac", 6);
    QByteArray noise(64 * 1024, Qt::Uninitialized);
    // The fixed seed gives the same noise in every run. The buffer starts uninitialized, so its
    // size must stay a multiple of four: 65536 bytes are filled as 16384 whole words, with no byte
    // left over.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);

    // The cases made with lying keep their full sample data behind a false format, while those
    // made with broken harm the file's structure or its data. The cut in the samples drops 13200
    // of 26400 bytes and leaves the header declaring them all.
    return {
        broken("no format chunk", wav::chunk("RIFF", "WAVE" + wav::chunk("data", tone))),
        broken("format chunk cut short",
               wav::chunk("RIFF", "WAVE" + wav::chunk("fmt ", shortFmt) + wav::chunk("data", tone))),
        lying("zero channels", {pcm, 0, 44100, 16}, amplitude),
        lying("65535 channels", {pcm, 65535, 44100, 16}, amplitude),
        lying("zero sample rate", {pcm, 1, 0, 16}, amplitude),
        lying("4 GHz sample rate", {pcm, 1, 0xfffffff0, 16}, amplitude),
        // Converted whole to the device's rate, a few KB of these take gigabytes.
        lying("16-bit mono at 1 Hz", {pcm, 1, 1, 16}, amplitude),
        lying("8-bit mono at 100 Hz", {pcm, 1, 100, 8}, amplitude),
        lying("zero bits a sample", {pcm, 1, 44100, 0}, amplitude),
        lying("unknown format", {0x2222, 1, 44100, 16}, amplitude),
        lying("extensible of an unknown format", {extensible, 1, 44100, 16, 0x2222}, amplitude),
        lying("MS ADPCM without its coefficients", {wav::msAdpcm, 1, 44100, 4}, amplitude),
        broken("half a sample", wav::file(plain, QByteArray(1, '\x7f'))),
        broken("zero bytes", {}),
        broken("header only", header),
        broken("cut in the header", header.left(30)),
        broken("cut in the samples", whole.chopped(tone.size() / 2)),
        broken("huge declared length", wav::declaringDataLength(whole, 0x7ffffff0u)),
        broken("random bytes", noise),
    };
}

}

QList<CueCase> cueCases(double amplitude)
{
    // The order is fixed, and the fuzz seed writer numbers its files by it, so a case put in the
    // middle renames the seeds after it.
    QList<CueCase> cases = wellFormed(amplitude) + lyingOrBroken(amplitude);
    // Odd files have no tone, so playable keeps its default of false and a player has to stay
    // silent on them.
    for (const OddFile &odd : oddFiles())
        cases.append({odd.name, odd.make});
    return cases;
}

}
