// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

class QImage;

namespace corpus {

// An indexed picture as a GIF of 256 colours, its pixels coded with no compression.
QByteArray gifFile(const QImage &indexed);

// picture in one of Qt's own writers' formats ("PNG", "JPEG", "XBM", ...).
QByteArray savedAs(const QImage &picture, const char *format);

// The first percent of bytes.
QByteArray cutTo(const QByteArray &bytes, int percent);

}
