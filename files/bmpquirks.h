// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

class QImage;

namespace files {

// Where Qt's BMP reader parts from what the writers of BMP files mean.

// A BMP file whose info header of 52 or 56 bytes holds its masks (GIMP writes those
// when told to leave the colour space out) given the 108-byte header that holds the
// same, which Qt reads: it takes any other size for the 12-byte header of old and
// refuses the file. Every other file is left as it is.
void widenInfoHeader(QByteArray &bmp);

// Qt's reader shifts an alpha of fewer than 8 bits into place without filling the bits
// below, so that the opaque pixels of a 1-5-5-5 picture show half see-through: image,
// as Qt read it from bmp, gets the alpha its file meant.
void widenAlpha(QImage &image, const QByteArray &bmp);

}
