// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>

#include <optional>

class QString;

namespace files {

// Reads the picture from disk on every call, never from Qt's pixmap cache.
// Nothing when path is not a regular file or holds no whole picture.
std::optional<QPixmap> loadPicture(const QString &path);

// Lets Qt's readers decode pictures as large as loadPicture takes, process-wide; the
// program's start calls it before any picture loads.
void setDecodingLimit();

}
