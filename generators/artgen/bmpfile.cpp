// SPDX-License-Identifier: MIT
#include "bmpfile.h"

#include "littleendian.h"

#include <QImage>

namespace artgen {

QByteArray bmpFile(const QImage &picture)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    constexpr quint32 fileHeaderBytes = 14;
    constexpr quint32 infoHeaderBytes = 108; // BITMAPV4HEADER
    const quint32 pixelBytes = quint32(pixels.width()) * quint32(pixels.height()) * 4;

    QByteArray out("BM");
    append32(out, fileHeaderBytes + infoHeaderBytes + pixelBytes);
    append32(out, 0); // reserved
    append32(out, fileHeaderBytes + infoHeaderBytes);

    append32(out, infoHeaderBytes);
    append32(out, quint32(pixels.width()));
    append32(out, quint32(pixels.height())); // rows from the bottom up
    append16(out, 1);                        // colour planes
    append16(out, 32);                       // bits per pixel
    append32(out, 3);                        // BI_BITFIELDS
    append32(out, pixelBytes);
    append32(out, 2835); // 72 dots per inch, horizontally
    append32(out, 2835); // and vertically
    append32(out, 0);    // no palette
    append32(out, 0);
    append32(out, 0x00ff0000); // red
    append32(out, 0x0000ff00); // green
    append32(out, 0x000000ff); // blue
    append32(out, 0xff000000); // alpha, not premultiplied
    append32(out, 0x73524742); // 'sRGB'
    for (int unused = 0; unused < 12; ++unused) // end points and gamma, unused with sRGB
        append32(out, 0);

    for (int y = pixels.height() - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            append32(out, row[x]);
    }
    return out;
}

} // namespace artgen
