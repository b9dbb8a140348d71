// SPDX-License-Identifier: MIT
#include "bmpwriting.h"

#include "formats/bytewriter.h"

#include <QImage>

#include <algorithm>
#include <bit>

namespace corpus {

using formats::ByteWriter;

namespace {

// Rows fill whole groups of four bytes: 5 pixels of 4 bits make 20 bits, which round up to 32
// bits, so 4 bytes.
int rowBytes(int width, int bitCount)
{
    return ((width * bitCount + 31) / 32) * 4;
}

// Each channel's top bits, as many as its mask has, at the mask's place.
quint32 packed(QRgb colour, const QList<quint32> &masks)
{
    const int channels[] = {qRed(colour), qGreen(colour), qBlue(colour), qAlpha(colour)};
    quint32 value = 0;
    // Masks come in the order red, green, blue, alpha, and there may be four at most.
    for (qsizetype i = 0; i < masks.size(); ++i) {
        // An empty mask has 32 trailing zeros, and a shift by 32 is undefined.
        if (masks[i] == 0)
            continue;
        const int shift = std::countr_zero(masks[i]);
        // A channel holds 8 bits; a wider mask would make the right shift below negative.
        const int bits = qMin(std::popcount(masks[i]), 8);
        // Red 200 under mask 0x7c00: 5 bits at place 10, so 200 >> 3 is 25, and 25 << 10 is
        // 0x6400.
        value |= quint32(channels[i] >> (8 - bits)) << shift & masks[i];
    }
    return value;
}

// How many pixels from x on hold the index at x, at most longest.
int runAt(const uchar *row, int x, int width, int longest)
{
    // The result is at least 1 for an x inside the row, so callers that step by it always advance.
    int n = 1;
    while (x + n < width && n < longest && row[x + n] == row[x])
        ++n;
    return n;
}

// The walk that both run-length codings share, bottom row first, over an image of one byte a
// pixel. The callers' functions write the bytes: coded for n equal pixels, absolute for n pixels
// as they are. A row 7 7 7 1 2 3 4 4 becomes a coded run of 3, an absolute run of 3 and a coded
// run of 2.
template<typename Coded, typename Absolute>
QByteArray runLengthCoded(const QImage &indexed, Coded coded, Absolute absolute)
{
    ByteWriter out;
    for (int y = indexed.height() - 1; y >= 0; --y) {
        const uchar *row = indexed.constScanLine(y);
        int x = 0;
        while (x < indexed.width()) {
            if (runAt(row, x, indexed.width(), 255) >= 2) {
                const int n = runAt(row, x, indexed.width(), 255);
                coded(out, row + x, n);
                x += n;
                continue;
            }
            int n = 1;
            // Stops before the next pair of equal pixels, which the coming turn then writes as a
            // coded run.
            while (x + n < indexed.width() && n < 255 && runAt(row, x + n, indexed.width(), 2) < 2)
                ++n;
            // After a zero byte, the counts 0, 1 and 2 are escapes (end of row, end of bitmap,
            // delta), so one or two lone pixels go out as coded runs of 1.
            if (n >= 3) {
                absolute(out, row + x, n);
            } else {
                for (int i = 0; i < n; ++i)
                    coded(out, row + x + i, 1);
            }
            x += n;
        }
        // 0 0 ends a row; the last one written, y 0, ends the bitmap with 0 1 instead.
        out.u8(0).u8(y == 0 ? 1 : 0);
    }
    return out.bytes();
}

}

QByteArray bmpFile(const BmpHeader &header, const QByteArray &pixels)
{
    // A negative coloursUsed means the palette's own size; any other value is passed on as given,
    // even where the palette differs.
    const quint32 colours
        = header.coloursUsed < 0 ? quint32(header.palette.size()) : quint32(header.coloursUsed);
    ByteWriter out;
    formats::writeBmpHeaders(out, header, colours,
                             4 * header.masks.size() + header.headerTail + 4 * header.palette.size(),
                             pixels.size());
    // What is written from here up to the pixels must add up to the length given to
    // writeBmpHeaders above.
    for (quint32 mask : header.masks)
        out.u32(mask);
    out.raw(QByteArray(header.headerTail, '\0'));
    for (QRgb colour : header.palette)
        out.u8(qBlue(colour)).u8(qGreen(colour)).u8(qRed(colour)).u8(0);
    out.raw(pixels);
    return out.bytes();
}

// Takes the size from the picture; the header gives only the bit depth, the masks and, by the sign
// of its height, the row order. Depths up to 8 read pixel indices, so they need an indexed
// picture.
QByteArray storedRows(const QImage &picture, const BmpHeader &header)
{
    const int width = picture.width();
    const int height = picture.height();
    const int stride = rowBytes(width, header.bitCount);
    // The zeros matter: 1 and 4 bit pixels are OR-ed in, and the padding at each row's end is
    // never written.
    QByteArray rows(qsizetype(stride) * height, '\0');
    for (int line = 0; line < height; ++line) {
        const int y = header.height < 0 ? line : height - 1 - line;
        auto *out = reinterpret_cast<uchar *>(rows.data()) + qsizetype(line) * stride;
        for (int x = 0; x < width; ++x) {
            switch (header.bitCount) {
            case 1:
                // The leftmost pixel is the highest bit: x 10 goes to byte 1, bit 5.
                out[x / 8] |= uchar(picture.pixelIndex(x, y) << (7 - x % 8));
                break;
            case 4:
                out[x / 2] |= uchar(picture.pixelIndex(x, y) << (x % 2 ? 0 : 4));
                break;
            case 8:
                out[x] = uchar(picture.pixelIndex(x, y));
                break;
            case 16: {
                static const QList<quint32> rgb555 = {0x7c00, 0x03e0, 0x001f};
                const QList<quint32> &masks = header.masks.isEmpty() ? rgb555 : header.masks;
                qToLittleEndian(quint16(packed(picture.pixel(x, y), masks)), out + 2 * x);
                break;
            }
            case 32:
                // Only a set of four masks is packed; otherwise the pixel is stored as blue,
                // green, red, and its fourth byte stays zero.
                if (header.masks.size() == 4) {
                    qToLittleEndian(packed(picture.pixel(x, y), header.masks), out + 4 * x);
                    break;
                }
                [[fallthrough]];
            case 24: {
                const QRgb colour = picture.pixel(x, y);
                uchar *at = out + x * (header.bitCount / 8);
                at[0] = uchar(qBlue(colour));
                at[1] = uchar(qGreen(colour));
                at[2] = uchar(qRed(colour));
                break;
            }
            }
        }
    }
    return rows;
}

QByteArray rle8Runs(const QImage &indexed)
{
    return runLengthCoded(
        indexed, [](ByteWriter &out, const uchar *at, int n) { out.u8(quint8(n)).u8(at[0]); },
        [](ByteWriter &out, const uchar *at, int n) {
            out.u8(0).u8(quint8(n)).raw(reinterpret_cast<const char *>(at), n);
            // Absolute runs are padded to an even length: three pixels a b c give 0 3 a b c 0.
            if (n % 2)
                out.u8(0);
        });
}

// Each index must fit four bits, as two share a byte; a coded run repeats its index in both
// halves.
QByteArray rle4Runs(const QImage &indexed)
{
    return runLengthCoded(
        indexed,
        [](ByteWriter &out, const uchar *at, int n) {
            out.u8(quint8(n)).u8(quint8(at[0] << 4 | at[0]));
        },
        [](ByteWriter &out, const uchar *at, int n) {
            out.u8(0).u8(quint8(n));
            // Five pixels take 3 bytes, the last with an empty low half, and a zero byte then
            // makes the length even.
            const int bytes = (n + 1) / 2;
            for (int i = 0; i < bytes; ++i)
                out.u8(quint8(at[2 * i] << 4 | (2 * i + 1 < n ? at[2 * i + 1] : 0)));
            if (bytes % 2)
                out.u8(0);
        });
}

// Codes the padding as pixels too, in coded runs only: the runs of a row 5 wide add up to 8.
QByteArray paddedRle8Runs(const QImage &indexed)
{
    const int padded = rowBytes(indexed.width(), 8);
    ByteWriter out;
    for (int y = indexed.height() - 1; y >= 0; --y) {
        QByteArray row(padded, '\0');
        std::copy_n(indexed.constScanLine(y), indexed.width(), row.begin());
        const auto *indices = reinterpret_cast<const uchar *>(row.constData());
        for (int x = 0; x < padded;) {
            // Padding joins a run of index 0 that ends the row, since both are zero bytes.
            const int n = runAt(indices, x, padded, 255);
            out.u8(quint8(n)).u8(indices[x]);
            x += n;
        }
        out.u8(0).u8(y == 0 ? 1 : 0);
    }
    return out.bytes();
}

}
