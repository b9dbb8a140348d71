// SPDX-License-Identifier: MIT
#include "alphabmp.h"

#include "formats/bmpfile.h"

#include <QImage>

namespace artgen {

// Writes the headers, the rest of the V4 header and then the pixels, in that order. ARGB32 gives
// plain, not premultiplied, colour in the bit layout the masks declare.
QByteArray alphaBmp(const QImage &picture)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    const quint32 pixelBytes = quint32(pixels.width()) * quint32(pixels.height()) * 4;

    formats::BmpHeaders headers;
    headers.infoSize = formats::bmpV4HeaderBytes;
    headers.width = pixels.width();
    headers.height = pixels.height(); // rows from the bottom up
    headers.bitCount = 32;
    headers.compression = formats::biBitfields;
    formats::ByteWriter out;
    // The 68 bytes between are the four masks, the colour space and twelve zero fields written
    // below; pixels therefore start at byte 122.
    formats::writeBmpHeaders(out, headers, 0, formats::bmpV4HeaderBytes - formats::bmpInfoHeaderBytes,
                             pixelBytes);
    out.u32(0x00ff0000); // red
    out.u32(0x0000ff00); // green
    out.u32(0x000000ff); // blue
    out.u32(0xff000000); // alpha, not premultiplied
    out.u32(formats::bmpSRgbSpace);
    for (int unused = 0; unused < 12; ++unused) // end points and gamma, unused with sRGB
        out.u32(0);

    // A positive height means the bottom row comes first. Four-byte pixels need no row padding.
    for (int y = pixels.height() - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            out.u32(row[x]);
    }
    return out.bytes();
}

} // namespace artgen
