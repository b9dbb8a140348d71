// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

namespace files {

// File names as the system holds them (bytes) and as the program's strings. Valid UTF-8
// reads as QFile::decodeName reads it; each byte that is not valid UTF-8 reads as the
// lone surrogate U+DC80 to U+DCFF, in place of Qt's U+FFFD, so that every name, a
// folder's called "caf\xe9" included, comes back as the same bytes.
QString decodeFileName(const QByteArray &bytes);
QByteArray encodeFileName(const QString &name);
// The name as a person can read it: U+FFFD for each byte that is not text, as other
// programs show it. It names no file; only a decoded name does.
QString readableFileName(const QString &name);

}
