#include "cuecases.h"

#include "wavfile.h"

namespace corpus {
namespace {

CueCase playable(const char *name, const WavFormat &format, double amplitude,
                 const QList<QByteArray> &chunksBefore = {})
{
    return {name,
            wavFile(format, toneData(format, toneFrequency, toneCycles, amplitude), chunksBefore),
            true};
}

// The tone as 16-bit mono at 44.1 kHz, under a format chunk that says otherwise.
CueCase lying(const char *name, const WavFormat &declared, double amplitude)
{
    return {name, wavFile(declared, toneData(WavFormat(), toneFrequency, toneCycles, amplitude))};
}

}

QList<CueCase> cueCases(double amplitude)
{
    const QByteArray tone = toneData(WavFormat(), toneFrequency, toneCycles, amplitude);
    const QByteArray info = chunk("LIST", "INFO" + chunk("INAM", "Pirrow\0"));
    // Format tag, channels and half of the sample rate of a PCM format chunk.
    const QByteArray shortFmt("\1\0\1\0\x44\xac", 6);

    return {
        playable("8-bit mono", {wavPcm, 1, 44100, 8}, amplitude),
        playable("8-bit mono at 22.05 kHz", {wavPcm, 1, 22050, 8}, amplitude),
        playable("16-bit mono", {wavPcm, 1, 44100, 16}, amplitude),
        playable("16-bit stereo", {wavPcm, 2, 44100, 16}, amplitude),
        playable("16-bit mono at 48 kHz", {wavPcm, 1, 48000, 16}, amplitude),
        playable("24-bit stereo", {wavPcm, 2, 44100, 24}, amplitude),
        playable("32-bit float stereo", {wavFloat, 2, 44100, 32}, amplitude),
        playable("24-bit extensible", {wavExtensible, 2, 44100, 24, wavPcm}, amplitude),
        playable("float extensible at 48 kHz", {wavExtensible, 1, 48000, 32, wavFloat}, amplitude),
        playable("a LIST chunk before the samples", {}, amplitude, {info}),

        {"no format chunk", chunk("RIFF", "WAVE" + chunk("data", tone))},
        {"format chunk cut short",
         chunk("RIFF", "WAVE" + chunk("fmt ", shortFmt) + chunk("data", tone))},
        lying("zero channels", {wavPcm, 0, 44100, 16}, amplitude),
        lying("65535 channels", {wavPcm, 65535, 44100, 16}, amplitude),
        lying("zero sample rate", {wavPcm, 1, 0, 16}, amplitude),
        lying("4 GHz sample rate", {wavPcm, 1, 0xfffffff0, 16}, amplitude),
        lying("zero bits a sample", {wavPcm, 1, 44100, 0}, amplitude),
        lying("unknown format", {0x2222, 1, 44100, 16}, amplitude),
        lying("extensible of an unknown format", {wavExtensible, 1, 44100, 16, 0x2222}, amplitude),
        lying("MS ADPCM without its coefficients", {2, 1, 44100, 4}, amplitude),
        {"half a sample", wavFile(WavFormat(), QByteArray(1, '\x7f'))},
    };
}

}
