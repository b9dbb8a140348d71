/*
 * Loads a WAV cue into memory and hands it on only when its sample data lies wholly inside the
 * file. readCueFile first reads the bytes, then has the chunk headers walked. A failed open, an
 * oversized file and a cut-off data chunk all come back as the same empty array.
 */
#include "platform/sound/cuefile.h"

#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr qint64 largestCue = 16 * 1024 * 1024;

QByteArray readRegularFile(const QByteArray &fileName)
{
    // Non-blocking, so that a FIFO without a writer cannot hold the player.
    const int fd = ::open(fileName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray bytes;
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= largestCue) {
        bytes.resize(info.st_size);
        qint64 done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += n;
        }
        bytes.truncate(done);
    }
    ::close(fd);
    return bytes;
}

bool hasSampleDataWithin(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    const qint64 size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return false;
    for (qint64 at = 12; at + 8 <= size;) {
        // Widened to 64 bits, so even the largest declared length cannot overflow the sums below.
        const qint64 length = qFromLittleEndian<quint32>(data + at + 4);
        if (std::memcmp(data + at, "data", 4) == 0)
            return length > 0 && at + 8 + length <= size;
        // Chunks are padded to an even length: from 12, a 16-byte chunk leads to 36 and a 17-byte
        // one to 38.
        at += 8 + length + (length & 1);
    }
    return false;
}

}

QByteArray readCueFile(const QByteArray &fileName)
{
    QByteArray bytes = readRegularFile(fileName);
    return hasSampleDataWithin(bytes) ? bytes : QByteArray();
}

}
