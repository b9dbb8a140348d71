// SPDX-License-Identifier: MIT
#pragma once

#include "formats/bmpfile.h"

#include <QByteArray>
#include <QList>
#include <QRgb>

class QImage;

namespace corpus {

using enum formats::BmpCompression;

// What a BMP file's headers declare, with its palette and masks. A case that lies sets
// the fields it lies with.
struct BmpHeader : formats::BmpHeaders
{
    QList<QRgb> palette;
    // The number of colours the header claims; -1: as many as the palette holds.
    qint64 coloursUsed = -1;
    // Red, green and blue masks, stored after the info header with biBitfields, and an
    // alpha mask after them in the larger info headers that hold their masks.
    QList<quint32> masks;
    // Bytes of a larger info header after its masks (a colour space), written as zeros.
    quint32 headerTail = 0;
};

// The headers, masks and palette, then pixels. The sizes in the headers count
// every byte that is there, so cutting the result gives a truncated file.
QByteArray bmpFile(const BmpHeader &header, const QByteArray &pixels);

// picture's rows as an uncompressed BMP stores them for header: bottom row first
// unless the height is negative, each row padded to four bytes. Indexed depths
// take the picture's colour indices, 16 bits follow the masks (5-5-5 without), and
// 32 bits keep the alpha when there is an alpha mask.
QByteArray storedRows(const QImage &picture, const BmpHeader &header);

// Run-length coded rows of an indexed picture, bottom row first, ending with the
// end-of-picture mark; both coded and absolute runs occur.
QByteArray rle8Runs(const QImage &indexed);
QByteArray rle4Runs(const QImage &indexed);

// Coded runs only, each row's over its padding to four bytes too, as ImageMagick codes
// every 8-bit picture it writes: a row of 73 pixels codes 76.
QByteArray paddedRle8Runs(const QImage &indexed);

}
