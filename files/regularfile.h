// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

class QString;

#include <optional>

namespace files {

// The whole content of the regular file at path, or nothing when it cannot be
// opened, is no regular file or is larger than maxBytes. Nothing but a regular
// file is ever opened, and the open never blocks, so a pipe or a device bearing a
// media file's name neither holds the caller nor learns of it.
// With acceptHead, the file's first headBytes (all of a shorter file) are read first and
// the rest only when acceptHead takes them, so that a file its header already refuses
// costs no more than that.
using HeadCheck = bool (*)(const QByteArray &head);
std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes,
                                          qsizetype headBytes = 0, HeadCheck acceptHead = nullptr);

// The same checks, for a file read a part at a time (systems with file descriptors): a
// descriptor of the regular file at path, open for reading, or -1.
int openRegularFile(const QString &path);

}
