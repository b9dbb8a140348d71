// SPDX-License-Identifier: MIT
#pragma once

#include "formats/bytewriter.h"

namespace formats {

// How the pixels of a BMP file are stored: the info header's compression field.
enum BmpCompression : quint32 { biRgb = 0, biRle8 = 1, biRle4 = 2, biBitfields = 3 };

inline constexpr quint32 bmpFileHeaderBytes = 14;
// BITMAPINFOHEADER, the info header every reader knows.
inline constexpr quint32 bmpInfoHeaderBytes = 40;
// BITMAPV4HEADER: the info header, then the four channel masks, the colour space
// and its end points and gammas.
inline constexpr quint32 bmpV4HeaderBytes = 108;
inline constexpr quint32 bmpSRgbSpace = 0x73524742; // 'sRGB'
// 72 dots per inch, in pixels per metre.
inline constexpr qint32 bmp72Dpi = 2835;

// What the file header and the info header of a BMP file declare.
struct BmpHeaders
{
    QByteArray signature = "BM";
    quint32 infoSize = bmpInfoHeaderBytes;
    qint32 width = 0;
    // Negative when the rows are stored from the top down.
    qint32 height = 0;
    quint16 bitCount = 24;
    quint32 compression = biRgb;
};

// The file header and the first 40 bytes of the info header of a file in which
// between more bytes (the rest of a larger info header, masks, a palette of
// coloursUsed colours) come before pixelBytes of pixels. The sizes count those
// bytes whatever infoSize says.
inline void writeBmpHeaders(ByteWriter &out, const BmpHeaders &headers, quint32 coloursUsed,
                            quint32 between, quint32 pixelBytes)
{
    const quint32 pixelsAt = bmpFileHeaderBytes + bmpInfoHeaderBytes + between;
    out.raw(headers.signature).u32(pixelsAt + pixelBytes).u16(0).u16(0).u32(pixelsAt);
    out.u32(headers.infoSize)
        .i32(headers.width)
        .i32(headers.height)
        .u16(1) // colour planes
        .u16(headers.bitCount)
        .u32(headers.compression)
        .u32(pixelBytes)
        .i32(bmp72Dpi)
        .i32(bmp72Dpi)
        .u32(coloursUsed)
        .u32(0); // every colour counts
}

}
