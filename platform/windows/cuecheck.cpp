// SPDX-License-Identifier: MIT
#include "platform/windows/cuecheck.h"

#include "files/regularfile.h"
#include "files/wavwalk.h"

#include <cstring>

namespace platform {
namespace {

// Far above any cue a toy plays, and small enough to hold while it plays.
constexpr qint64 maxCueBytes = 64 * 1024 * 1024;

}

std::optional<QByteArray> readCheckedCue(const QString &path)
{
    std::optional<QByteArray> cue = files::readRegularFile(path, maxCueBytes);
    if (!cue)
        return std::nullopt;
    const QByteArray &bytes = *cue;
    const auto readAt = [&bytes](char *into, qint64 count, qint64 at) {
        if (at < 0 || count < 0 || at > bytes.size() || count > bytes.size() - at)
            return false;
        std::memcpy(into, bytes.constData() + at, size_t(count));
        return true;
    };
    if (!files::wavSeconds(readAt, bytes.size()))
        return std::nullopt;
    return cue;
}

}
