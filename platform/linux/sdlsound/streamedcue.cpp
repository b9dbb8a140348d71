// SPDX-License-Identifier: MIT
#include "platform/linux/sdlsound/streamedcue.h"

#include "formats/wavfile.h"
#include "platform/linux/sdlsound/sdlmixerlibrary.h"

#include <QtEndian>

#include <algorithm>

#include <unistd.h>

namespace platform {

namespace {

// Blocks decoded at a time: a few hundred milliseconds of a cue, a few hundred kilobytes.
constexpr qint64 blocksAtATime = 64;

}

// Presents a cue as one continuous WAV file: a header built in memory, then samples that come
// straight from the cue's file or, for ADPCM, out of decoded groups of blocks. start() must
// succeed before anything is read, as it settles the header, the length and which of the two
// sources serves the samples. openStreamedCue() then hands the object to an SDL_RWops, whose
// callbacks find it through data1. Seeking only sets position, which the next read starts from and
// advances. The close callback destroys the stream, and the file with it.
StreamedCue::StreamedCue(const SdlMixerLibrary &lib, CueFile cue) : lib(lib), file(cue.file), layout(cue.layout) {}

StreamedCue::~StreamedCue()
{
    std::fclose(file);
}

bool StreamedCue::start()
{
    format = readFile(layout.formatAt, layout.formatLength);
    // The tag at offset 0 and the block size at offset 12 are read below; a failed read gives an
    // empty array and stops here too.
    if (format.size() < 16)
        return false;
    const quint16 tag = qFromLittleEndian<quint16>(format.constData());
    blockAlign = qFromLittleEndian<quint16>(format.constData() + 12);
    if ((tag != formats::wav::msAdpcm && tag != formats::wav::imaAdpcm) || blockAlign == 0) {
        dataLength = layout.dataLength;
        yields = format;
        top = formats::wav::headerBeforeSamples(yields, dataLength);
        return true;
    }
    // wholeBlocks() divides by blockAlign, which can be zero on the path that returned above, so
    // it is called only when decoding.
    const qint64 blocks = wholeBlocks();
    if (blocks == 0)
        return false;
    int channels = 0;
    int rate = 0;
    // One block decoded alone shows how many bytes each whole block yields, which lets later reads
    // turn a decoded position into a block number.
    const QByteArray first = decode(0, blockAlign, &channels, &rate);
    if (first.isEmpty())
        return false;
    decodedBlock = first.size();
    // A last block cut short still holds whole frames.
    tail = decode(blocks * blockAlign, layout.dataLength - blocks * blockAlign);
    // With 1,024-byte blocks, 10,000 bytes of data are 9 blocks and a 784-byte tail; if a block
    // yields 4,000 bytes, the tail's samples start at 36,000. A tail that cannot be decoded is
    // empty and adds nothing.
    dataLength = blocks * decodedBlock + tail.size();
    // A RIFF chunk's length has 32 bits.
    if (dataLength > 0xffff0000)
        return false;
    const formats::wav::Format decoded{formats::wav::pcm, quint16(channels), quint32(rate), 16};
    yields = formats::wav::fmtBody(decoded);
    top = formats::wav::headerBeforeSamples(yields, dataLength);
    decodes = true;
    return true;
}

qint64 StreamedCue::read(char *into, qint64 count)
{
    qint64 done = 0;
    // readSome() stops at the end of the header, of a group or of the whole blocks, so one request
    // may take several turns. A position beyond the end reads nothing.
    while (done < count && position < size()) {
        const qint64 got = readSome(into + done, count - done);
        if (got <= 0)
            break;
        done += got;
        position += got;
    }
    return done;
}

qint64 StreamedCue::readSome(char *into, qint64 count)
{
    if (position < top.size()) {
        const qint64 n = std::min(count, top.size() - position);
        std::copy_n(top.constData() + position, n, into);
        return n;
    }
    const qint64 at = position - top.size();
    const qint64 n = std::min(count, dataLength - at);
    // pread takes its own offset, so the file's position plays no part.
    if (!decodes)
        return ::pread(fileno(file), into, size_t(n), off_t(layout.dataAt + at));
    const qint64 whole = wholeBlocks() * decodedBlock;
    const QByteArray &samples = at < whole ? groupAt(at) : tail;
    // With 4,000 bytes to a decoded block a group is 256,000 bytes, so byte 600,000 lies 88,000
    // into group 2.
    const qint64 from = at < whole ? at % (blocksAtATime * decodedBlock) : at - whole;
    const qint64 m = std::min<qint64>(n, samples.size() - from);
    std::copy_n(samples.constData() + from, m, into);
    return m;
}

// The group of blocks that holds decoded byte at, decoded; silence where SDL could not
// decode it, so that the rest of the cue keeps its time.
const QByteArray &StreamedCue::groupAt(qint64 at)
{
    const qint64 group = at / (blocksAtATime * decodedBlock);
    // Reads that run forward decode each group once; only the latest is kept, and the returned
    // reference shows new contents once another group is decoded.
    if (group != decodedGroup) {
        const qint64 first = group * blocksAtATime;
        // The last group may be shorter: of 150 blocks, group 2 starts at block 128 and holds 22.
        const qint64 count = std::min(blocksAtATime, wholeBlocks() - first);
        decoded = decode(first * blockAlign, count * blockAlign);
        if (decoded.size() != count * decodedBlock)
            decoded = QByteArray(qsizetype(count * decodedBlock), '\0');
        decodedGroup = group;
    }
    return decoded;
}

QByteArray StreamedCue::readFile(qint64 at, qint64 count) const
{
    QByteArray bytes(qsizetype(count), Qt::Uninitialized);
    if (::pread(fileno(file), bytes.data(), size_t(count), off_t(at)) != count)
        return {};
    return bytes;
}

// SDL's decoding of count bytes of samples at at, as 16-bit samples.
QByteArray StreamedCue::decode(qint64 at, qint64 count, int *channels, int *rate) const
{
    if (count <= 0)
        return {};
    const QByteArray samplesHeader = formats::wav::headerBeforeSamples(format, count);
    const QByteArray wav = samplesHeader + readFile(layout.dataAt + at, count);
    // readFile() gives all the bytes or none, so a short read shows up as a missing length.
    if (wav.size() != samplesHeader.size() + count)
        return {};
    SDL_AudioSpec got{};
    Uint8 *samples = nullptr;
    Uint32 length = 0;
    // The 1 has SDL close the memory stream itself; wav must stay alive through the call, as the
    // stream only points into it.
    if (!lib.loadWav(lib.rwFromConstMem(wav.constData(), int(wav.size())), 1, &got, &samples, &length))
        return {};
    // Copies the samples, since SDL's buffer is freed next.
    const QByteArray bytes(reinterpret_cast<const char *>(samples), qsizetype(length));
    lib.freeWav(samples);
    if (channels)
        *channels = got.channels;
    if (rate)
        *rate = got.freq;
    return got.format == AUDIO_S16LSB ? bytes : QByteArray();
}

namespace {

StreamedCue *streamOf(SDL_RWops *context)
{
    return static_cast<StreamedCue *>(context->hidden.unknown.data1);
}

Sint64 SDLCALL streamSize(SDL_RWops *context)
{
    return streamOf(context)->size();
}

Sint64 SDLCALL streamSeek(SDL_RWops *context, Sint64 offset, int whence)
{
    StreamedCue &stream = *streamOf(context);
    const Sint64 from = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? stream.position : stream.size();
    // Only a position before the start is refused; one past the end is kept, and reads there
    // return 0.
    if (from + offset < 0)
        return -1;
    stream.position = from + offset;
    return stream.position;
}

size_t SDLCALL streamRead(SDL_RWops *context, void *into, size_t size, size_t count)
{
    if (size == 0)
        return 0;
    // Caps a request at 1 GiB in whole objects, dividing before multiplying so that a huge count
    // cannot overflow.
    const qint64 wanted = qint64(std::min(count, (size_t(1) << 30) / size) * size);
    return size_t(streamOf(context)->read(static_cast<char *>(into), wanted)) / size;
}

size_t SDLCALL streamWrite(SDL_RWops *, const void *, size_t, size_t)
{
    return 0;
}

}

SDL_RWops *openStreamedCue(const SdlMixerLibrary &lib, CueFile cue)
{
    auto stream = std::make_unique<StreamedCue>(lib, cue);
    if (!stream->start())
        return nullptr;
    SDL_RWops *ops = lib.allocRw();
    // The stream is still held by its unique_ptr here, so this return closes the cue's file.
    if (!ops)
        return nullptr;
    ops->size = streamSize;
    ops->seek = streamSeek;
    ops->read = streamRead;
    ops->write = streamWrite;
    // A plain function pointer can capture nothing, so the library is fetched through instance().
    // The stream goes first, because its address is stored in context.
    ops->close = [](SDL_RWops *context) -> int {
        delete streamOf(context);
        SdlMixerLibrary::instance()->freeRw(context);
        return 0;
    };
    ops->type = SDL_RWOPS_UNKNOWN;
    ops->hidden.unknown.data1 = stream.release();
    return ops;
}

}
