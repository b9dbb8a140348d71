#pragma once

#include <QByteArray>

#include <optional>

namespace platform {

// The whole content of the regular file at fileName (in the platform's
// file-name encoding), or nothing when it cannot be opened, is no regular file
// or is larger than maxBytes. The open never blocks, so a FIFO or a device
// bearing a media file's name cannot hold the caller.
std::optional<QByteArray> readRegularFile(const QByteArray &fileName, qint64 maxBytes);

}
