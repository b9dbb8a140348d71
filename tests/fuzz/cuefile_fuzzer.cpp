// SPDX-License-Identifier: MIT
// libFuzzer target for the cue reader: the chunk walk over bytes in memory, then the same
// bytes as a file through the check the player makes before it reads one, and for a cue
// that passes, what the player then hands SDL: the file whole to SDL's WAV loader, or the
// streamed view of it read to its end; and the cue converted for the player's stream,
// whole and streamed, read to its end. SDL itself is loaded at run time, as the player
// loads it; without it only the walk and the check run.
//
// Built with Debian 12's clang-14 and libclang-rt-14-dev, on the sources it calls:
//   clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -I. $(pkg-config --cflags Qt6Core)
//       -I/usr/include/SDL2 tests/fuzz/cuefile_fuzzer.cpp files/wavwalk.cpp
//       platform/linux/sdlsound/{cuefile,streamedcue,convertedcue,sdlmixerlibrary}.cpp
//       platform/{regularfile,filenames}.cpp $(pkg-config --libs Qt6Core) -ldl
// and seeded with the cue corpus's files; -malloc_limit_mb=256 makes an allocation that a
// lying header asked for a finding.

#include "files/wavwalk.h"
#include "platform/linux/sdlsound/convertedcue.h"
#include "platform/linux/sdlsound/cuefile.h"
#include "platform/linux/sdlsound/sdlmixerlibrary.h"
#include "platform/linux/sdlsound/streamedcue.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

std::optional<files::WavLayout> walkInMemory(const std::uint8_t *data, std::size_t size)
{
    const auto readAt = [&](char *into, qint64 count, qint64 at) {
        if (at < 0 || count < 0 || at > qint64(size) || count > qint64(size) - at)
            return false;
        std::memcpy(into, data + at, std::size_t(count));
        return true;
    };
    const auto seconds = files::wavSeconds(readAt, qint64(size));
    const auto layout = files::wavLayout(readAt, qint64(size));
    if (seconds.has_value() != layout.has_value())
        __builtin_trap();
    if (layout) {
        // What the walk accepts lies inside the file.
        if (layout->formatAt < 12 || layout->formatLength < 16
            || layout->formatAt + layout->formatLength > qint64(size) || layout->dataAt < 12
            || layout->dataLength <= 0 || layout->dataAt + layout->dataLength > qint64(size))
            __builtin_trap();
    }
    return layout;
}

// The bytes as a file the player can open by name: a memory file seen through /proc.
int memoryFile(const std::uint8_t *data, std::size_t size)
{
    const int fd = ::memfd_create("cue", MFD_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::write(fd, data, size) != ssize_t(size)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void readStreamedCue(const platform::SdlMixerLibrary &lib, platform::CueFile cue)
{
    SDL_RWops *stream = platform::openStreamedCue(lib, cue);
    if (!stream)
        return;
    // SDL's own SDL_RW* calls live in the library loaded at run time; these are the same.
    const Sint64 size = stream->size(stream);
    if (size < 44)
        __builtin_trap();
    std::vector<char> block(4096);
    Sint64 total = 0;
    while (const size_t got = stream->read(stream, block.data(), 1, block.size()))
        total += Sint64(got);
    // SDL_mixer seeks back to the samples when a cue loops or restarts.
    if (total != size || stream->seek(stream, 44, RW_SEEK_SET) != 44)
        __builtin_trap();
    stream->close(stream);
}

// The player's stream takes whole frames of 16-bit stereo.
void convertToTheEnd(const platform::SdlMixerLibrary &lib, platform::CueFile cue, qint64 largestWhole)
{
    if (!cue.file)
        return;
    platform::ConvertedCue converted = platform::convertCue(lib, cue, largestWhole);
    if (converted.start.size() % platform::streamFrameBytes != 0)
        __builtin_trap();
    if (!converted.rest)
        return;
    std::vector<char> block(4096);
    while (const qint64 got = converted.rest->read(block.data(), qint64(block.size()))) {
        if (got < 0 || got % platform::streamFrameBytes != 0)
            __builtin_trap();
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto layout = walkInMemory(data, size);

    const int fd = memoryFile(data, size);
    if (fd < 0)
        return 0;
    const QString path = QStringLiteral("/proc/self/fd/") + QString::number(fd);
    const platform::CueFile cue = platform::openCueFile(path);
    const platform::CueFile whole = cue.file ? platform::openCueFile(path) : platform::CueFile();
    const platform::CueFile streamed = cue.file ? platform::openCueFile(path) : platform::CueFile();
    ::close(fd);
    if (bool(cue.file) != layout.has_value())
        __builtin_trap();
    if (!cue.file)
        return 0;

    const platform::SdlMixerLibrary *lib = platform::SdlMixerLibrary::instance();
    if (!lib) {
        for (const platform::CueFile &opened : {cue, whole, streamed}) {
            if (opened.file)
                std::fclose(opened.file);
        }
        return 0;
    }
    // Loaded whole, as short cues are; SDL's own answer may be no.
    SDL_AudioSpec format{};
    Uint8 *samples = nullptr;
    Uint32 length = 0;
    if (lib->loadWav(lib->rwFromConstMem(data, int(size)), 1, &format, &samples, &length))
        lib->freeWav(samples);
    readStreamedCue(*lib, cue);
    // Whole up to the most the player writes whole, and streamed however short.
    convertToTheEnd(*lib, whole, 4 << 20);
    convertToTheEnd(*lib, streamed, 0);
    return 0;
}
