#include "platform/linux/sdlsound/cuefile.h"

#include "platform/filenames.h"
#include "platform/regularfile.h"

#include <QtEndian>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// SDL_mixer reads 4096 frames at a time; at 1 kHz those make 0.7 MB at the device's rate.
constexpr quint32 lowestRate = 1000;
// Names, loop points and tags: the chunks SDL_mixer reads whole.
constexpr qint64 largestMetadata = 1 << 20;
constexpr int mostChunks = 4096;

bool readAt(int fd, char *into, qint64 count, qint64 at)
{
    return ::pread(fd, into, size_t(count), off_t(at)) == count;
}

// Every chunk lies within the file, the samples are there, and none of the chunks SDL_mixer
// reads whole or converts in blocks asks too much. Returns how long the samples last, or
// a negative time where the file does not fit.
double fitsTheMixer(int fd, qint64 size)
{
    constexpr double doesNotFit = -1;
    char riff[12];
    if (!readAt(fd, riff, 12, 0) || std::memcmp(riff, "RIFF", 4) != 0
        || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return doesNotFit;
    qint64 sampleBytes = 0;
    double bitsPerSecond = 0;
    qint64 at = 12;
    for (int chunks = 0; at + 8 <= size && chunks < mostChunks; ++chunks) {
        char header[8];
        if (!readAt(fd, header, 8, at))
            return doesNotFit;
        const qint64 length = qFromLittleEndian<quint32>(header + 4);
        if (at + 8 + length > size)
            return doesNotFit;
        const auto is = [&](const char *id) { return std::memcmp(header, id, 4) == 0; };
        if (is("fmt ")) {
            // Tag, channels, frames a second, bytes a second, bytes a frame, bits a sample.
            char format[16];
            if (length < 16 || !readAt(fd, format, 16, at + 8))
                return doesNotFit;
            const quint32 rate = qFromLittleEndian<quint32>(format + 4);
            if (rate < lowestRate)
                return doesNotFit;
            bitsPerSecond = double(rate) * qMax(1, int(qFromLittleEndian<quint16>(format + 2)))
                            * qMax(1, int(qFromLittleEndian<quint16>(format + 14)));
        } else if (is("data")) {
            sampleBytes = length;
        } else if ((is("LIST") || is("smpl") || is("id3 ")) && length > largestMetadata) {
            return doesNotFit;
        }
        at += 8 + length + (length & 1);
    }
    if (sampleBytes == 0 || at + 8 <= size)
        return doesNotFit;
    return bitsPerSecond > 0 ? sampleBytes * 8 / bitsPerSecond : 0;
}

}

CueFile openCueFile(const QByteArray &fileName)
{
    CueFile cue;
    const int fd = openRegularFile(decodeFileName(fileName));
    if (fd < 0)
        return cue;
    struct stat info {};
    if (::fstat(fd, &info) == 0) {
        cue.size = info.st_size;
        cue.seconds = fitsTheMixer(fd, cue.size);
        if (cue.seconds >= 0)
            cue.file = ::fdopen(fd, "rb");
    }
    if (!cue.file)
        ::close(fd);
    return cue;
}

}
