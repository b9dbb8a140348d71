// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

namespace files {

// The kinds of picture file the program reads, told by their first bytes whatever the
// file's name says.
enum class PictureFormat { unknown, bmp, png, jpeg, gif, ico, pbm, pgm, ppm, xbm, xpm };

PictureFormat pictureFormat(const QByteArray &bytes);

// Bytes of a row of width pixels of depth bits, padded to 32 bits, as BMP files and Qt's
// pictures store them: never 0, and never past 2^37 for any 32-bit width and depth.
qint64 paddedRowBytes(qint64 width, qint64 depth);

// The name Qt's reader of format goes by.
QByteArray readerName(PictureFormat format);

// Whether bytes hold all that their format's reader will look for: every part the
// picture's headers announce, up to the format's end mark. Qt's readers show a file that
// ends early with its missing rows filled in or left as memory held, and some warn of it.
bool holdsWholePicture(const QByteArray &bytes, PictureFormat format);

}
