#include "platform/linux/sdlsound/cuefile.h"

#include "platform/filenames.h"
#include "platform/regularfile.h"

#include <QtEndian>

#include <cstring>

namespace platform {

namespace {

constexpr qint64 largestCue = 16 * 1024 * 1024;

bool hasSampleDataWithin(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    const qint64 size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return false;
    for (qint64 at = 12; at + 8 <= size;) {
        const qint64 length = qFromLittleEndian<quint32>(data + at + 4);
        if (std::memcmp(data + at, "data", 4) == 0)
            return length > 0 && at + 8 + length <= size;
        at += 8 + length + (length & 1);
    }
    return false;
}

}

QByteArray readCueFile(const QByteArray &fileName)
{
    const std::optional<QByteArray> bytes = readRegularFile(decodeFileName(fileName), largestCue);
    return bytes && hasSampleDataWithin(*bytes) ? *bytes : QByteArray();
}

}
