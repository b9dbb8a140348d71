// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <optional>

namespace files {

// How much of a picture file's start is read before the rest: enough for the headers
// that give its size, as most writers lay them out.
inline constexpr qsizetype pictureHeadBytes = 64 * 1024;

// The pixels (width times height) that a picture file's first bytes say it has, so
// that a picture too large to decode is refused before the rest of it is read. Told
// for BMP, PNG, GIF, PBM, PGM and PPM, and for a JPEG file whose frame header is
// within head; nothing for the other formats, or when head says no size.
std::optional<qint64> announcedPixels(const QByteArray &head);

}
