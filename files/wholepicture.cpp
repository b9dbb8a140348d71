// SPDX-License-Identifier: MIT
#include "files/wholepicture.h"

#include "formats/bmpfile.h"

#include <QList>
#include <QtEndian>

#include <cstddef>
#include <cstring>
#include <iterator>
#include <optional>

namespace files {
namespace {

// A file's bytes, read with bounds.
struct Bytes
{
    explicit Bytes(const QByteArray &bytes)
        : data(reinterpret_cast<const uchar *>(bytes.constData())), size(bytes.size())
    {
    }
    qint64 left(qint64 at) const { return at < size ? size - at : 0; }
    const uchar *data;
    qint64 size;
};

using enum formats::BmpCompression;

// What the headers of a BMP file say of its pixels.
struct BmpLayout
{
    qint64 pixelsAt = 0;
    qint64 width = 0;
    qint64 height = 0;
    int bitCount = 0;
    quint32 compression = biRgb;
};

// Zero sizes when the info header is of no kind Qt reads.
BmpLayout bmpLayout(const Bytes &file)
{
    BmpLayout bmp;
    if (file.size < 18)
        return bmp;
    bmp.pixelsAt = qFromLittleEndian<quint32>(file.data + 10);
    const quint32 headerSize = qFromLittleEndian<quint32>(file.data + 14);
    if (headerSize == 12 && file.size >= 26) {
        bmp.width = qFromLittleEndian<quint16>(file.data + 18);
        bmp.height = qFromLittleEndian<quint16>(file.data + 20);
        bmp.bitCount = qFromLittleEndian<quint16>(file.data + 24);
    } else if (headerSize >= 40 && file.size >= 34) {
        bmp.width = qFromLittleEndian<qint32>(file.data + 18);
        bmp.height = qAbs(qint64(qFromLittleEndian<qint32>(file.data + 22)));
        bmp.bitCount = qFromLittleEndian<quint16>(file.data + 28);
        bmp.compression = qFromLittleEndian<quint32>(file.data + 30);
    }
    return bmp;
}

// Run-length coded rows may end early and moves may jump over pixels: those keep the
// picture's fill. True when every run and move stays in the picture and the runs end
// with the end mark, or with the last pixel. A coded run may go on over the row's
// padding, as some writers code it; Qt's reader keeps that within the row and shows
// the picture's own width.
bool runsFit(const uchar *at, const uchar *end, const BmpLayout &bmp)
{
    const qint64 paddedWidth = paddedRowBytes(bmp.width, 8);
    qint64 x = 0;
    qint64 y = 0;
    while (y < bmp.height) {
        if (end - at < 2)
            return y == bmp.height - 1 && x >= bmp.width;
        const int count = at[0];
        const int escape = at[1];
        at += 2;
        if (count > 0) {
            x += count;
            if (x > paddedWidth)
                return false;
            continue;
        }
        enum { endOfRow = 0, endOfPicture = 1, move = 2 };
        switch (escape) {
        case endOfRow:
            x = 0;
            ++y;
            break;
        case endOfPicture:
            return true;
        case move:
            if (end - at < 2)
                return false;
            x += at[0];
            y += at[1];
            at += 2;
            if (x > bmp.width || y >= bmp.height)
                return false;
            break;
        default: {
            // escape pixels given one by one, padded to a whole number of 16-bit words
            const qint64 bytes = bmp.bitCount == 8 ? escape : (escape + 1) / 2;
            x += escape;
            if (x > bmp.width || end - at < bytes)
                return false;
            at += qMin(bytes + bytes % 2, qint64(end - at));
        }
        }
    }
    return true;
}

// Qt's reader gives a picture for a file that ends before its pixels do, or whose runs
// overrun the picture, and leaves the pixels it found no data for as the memory held.
bool bmpWhole(const Bytes &file)
{
    const BmpLayout bmp = bmpLayout(file);
    if (bmp.width <= 0 || bmp.height <= 0 || bmp.bitCount <= 0 || bmp.bitCount > 32)
        return false;
    // Qt's reader would seek there in vain, warn, and read the palette as pixels.
    if (bmp.pixelsAt >= file.size)
        return false;
    const uchar *pixels = file.data + bmp.pixelsAt;
    const uchar *end = file.data + file.size;
    switch (bmp.compression) {
    case biRgb:
    case biBitfields:
        return bmp.height <= (end - pixels) / paddedRowBytes(bmp.width, bmp.bitCount);
    case biRle8:
    case biRle4:
        return bmp.bitCount == (bmp.compression == biRle8 ? 8 : 4) && runsFit(pixels, end, bmp);
    default:
        return false;
    }
}

// Each chunk is whole, from the header to the end chunk, with pixel data between.
bool pngWhole(const Bytes &file)
{
    qint64 at = 8;
    bool pixels = false;
    for (bool first = true;; first = false) {
        if (file.left(at) < 12)
            return false;
        const qint64 length = qFromBigEndian<quint32>(file.data + at);
        const char *type = reinterpret_cast<const char *>(file.data + at + 4);
        if (length > 0x7fffffff || file.left(at + 8) < length + 4)
            return false;
        if (first != (std::memcmp(type, "IHDR", 4) == 0))
            return false;
        if (std::memcmp(type, "IEND", 4) == 0)
            return pixels;
        pixels = pixels || std::memcmp(type, "IDAT", 4) == 0;
        at += 12 + length;
    }
}

// The markers lead, segment by segment and through the coded data of every scan, to
// the end-of-picture mark. libjpeg fills in the rows of a file that ends early.
bool jpegWhole(const Bytes &file)
{
    enum : uchar { endOfPicture = 0xd9, startOfScan = 0xda, firstRestart = 0xd0, lastRestart = 0xd7 };
    const auto standsAlone = [](uchar marker) {
        return marker == 0x01 || (marker >= firstRestart && marker <= lastRestart);
    };
    bool scanned = false;
    qint64 at = 2;
    while (file.left(at) > 0 && file.data[at] == 0xff) {
        while (file.left(at) > 0 && file.data[at] == 0xff)
            ++at;
        if (file.left(at) == 0)
            return false;
        const uchar marker = file.data[at++];
        if (marker == endOfPicture)
            return scanned;
        if (standsAlone(marker))
            continue;
        if (file.left(at) < 2)
            return false;
        const qint64 length = qFromBigEndian<quint16>(file.data + at);
        if (length < 2 || file.left(at) < length)
            return false;
        at += length;
        if (marker != startOfScan)
            continue;
        // Coded data holds 0xff only before 0 (a stuffed byte) or a restart mark.
        for (;;) {
            const auto *mark = static_cast<const uchar *>(
                std::memchr(file.data + at, 0xff, size_t(file.left(at))));
            if (!mark || file.left(mark - file.data) < 2)
                return false;
            at = mark - file.data;
            const uchar next = file.data[at + 1];
            if (next != 0 && !standsAlone(next))
                break;
            at += 2;
        }
        scanned = true;
    }
    return false;
}

// Where the data sub-blocks that begin at at end, past their empty block; nothing when
// the file ends first.
std::optional<qint64> afterSubBlocks(const Bytes &file, qint64 at)
{
    for (;;) {
        if (file.left(at) == 0)
            return std::nullopt;
        const qint64 length = file.data[at++];
        if (length == 0)
            return at;
        if (file.left(at) < length)
            return std::nullopt;
        at += length;
    }
}

qint64 colourTableBytes(uchar flags)
{
    return flags & 0x80 ? 3 << ((flags & 7) + 1) : 0;
}

// Every block, to the trailer, with a picture among them. Qt's reader shows the rows it
// has when a file ends early, and fills in the rest.
bool gifWhole(const Bytes &file)
{
    enum : uchar { extension = 0x21, picture = 0x2c, trailer = 0x3b };
    if (file.size < 13)
        return false;
    qint64 at = 13 + colourTableBytes(file.data[10]);
    bool pictures = false;
    while (file.left(at) > 0) {
        std::optional<qint64> next;
        switch (file.data[at++]) {
        case trailer:
            return pictures;
        case extension:
            next = afterSubBlocks(file, at + 1);
            break;
        case picture:
            if (file.left(at) < 10)
                return false;
            // the descriptor, its colours and the code size, then the coded pixels
            next = afterSubBlocks(file, at + 9 + colourTableBytes(file.data[at + 8]) + 1);
            pictures = true;
            break;
        default:
            return false;
        }
        if (!next)
            return false;
        at = *next;
    }
    return false;
}

// The number after name (as "_width ") on the first line that has it; 0 when there is none.
qint64 xbmDefine(const QByteArray &bytes, const char *name)
{
    const qsizetype at = bytes.indexOf(name);
    if (at < 0)
        return 0;
    const qsizetype from = at + qsizetype(std::strlen(name));
    const qsizetype lineEnd = bytes.indexOf('\n', from);
    bool ok = false;
    const qint64 value = bytes.mid(from, lineEnd < 0 ? -1 : lineEnd - from).trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

// As many bytes as the rows need, given as 0x.., before the closing brace. Qt's reader
// shows the bits of an X bitmap that ends early as clear.
bool xbmWhole(const QByteArray &bytes)
{
    const qint64 width = xbmDefine(bytes, "_width ");
    const qint64 height = xbmDefine(bytes, "_height ");
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return false;
    const qint64 needed = (width + 7) / 8 * height;
    const qsizetype open = bytes.indexOf('{');
    const qsizetype close = open < 0 ? -1 : bytes.indexOf('}', open);
    if (close < 0)
        return false;
    qint64 given = 0;
    for (qsizetype at = bytes.indexOf("0x"); at >= 0 && at < close; at = bytes.indexOf("0x", at + 2))
        ++given;
    return given >= needed;
}

// As many strings as its first one announces (its values, its colours, its rows), then
// the closing brace. Qt's reader refuses one that ends early, but warns.
bool xpmWhole(const QByteArray &bytes)
{
    QList<QByteArray> strings;
    qsizetype at = bytes.indexOf('{');
    if (at < 0)
        return false;
    for (++at; at < bytes.size(); ++at) {
        if (bytes.at(at) == '}')
            break;
        if (bytes.mid(at, 2) == "/*") {
            at = bytes.indexOf("*/", at + 2);
            if (at < 0)
                return false;
            ++at;
        } else if (bytes.at(at) == '"') {
            const qsizetype end = bytes.indexOf('"', at + 1);
            if (end < 0)
                return false;
            strings.append(bytes.mid(at + 1, end - at - 1));
            at = end;
        }
    }
    if (at >= bytes.size() || strings.isEmpty())
        return false;
    const QList<QByteArray> values = strings.first().simplified().split(' ');
    const qint64 height = values.value(1).toLongLong();
    const qint64 colours = values.value(2).toLongLong();
    return height > 0 && colours > 0 && strings.size() - 1 >= colours + height;
}

}

qint64 paddedRowBytes(qint64 width, qint64 depth)
{
    return qMax(qint64(1), (width * depth + 31) / 32 * 4);
}

PictureFormat pictureFormat(const QByteArray &bytes)
{
    if (bytes.startsWith("BM"))
        return PictureFormat::bmp;
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return PictureFormat::png;
    if (bytes.startsWith("\xff\xd8\xff"))
        return PictureFormat::jpeg;
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return PictureFormat::gif;
    if (bytes.startsWith(QByteArray("\0\0\1\0", 4)) || bytes.startsWith(QByteArray("\0\0\2\0", 4)))
        return PictureFormat::ico;
    if (bytes.startsWith("#define"))
        return PictureFormat::xbm;
    if (bytes.startsWith("/* XPM */"))
        return PictureFormat::xpm;
    if (bytes.size() > 2 && bytes.at(0) == 'P') {
        switch (bytes.at(1)) {
        case '1':
        case '4':
            return PictureFormat::pbm;
        case '2':
        case '5':
            return PictureFormat::pgm;
        case '3':
        case '6':
            return PictureFormat::ppm;
        }
    }
    return PictureFormat::unknown;
}

QByteArray readerName(PictureFormat format)
{
    // In the order of PictureFormat.
    static constexpr const char *names[] = {nullptr, "bmp", "png", "jpeg", "gif", "ico",
                                            "pbm",   "pgm", "ppm", "xbm",  "xpm"};
    static_assert(std::size(names) == std::size_t(PictureFormat::xpm) + 1);
    return QByteArray(names[std::size_t(format)]);
}

bool holdsWholePicture(const QByteArray &bytes, PictureFormat format)
{
    const Bytes file(bytes);
    switch (format) {
    case PictureFormat::bmp:
        return bmpWhole(file);
    case PictureFormat::png:
        return pngWhole(file);
    case PictureFormat::jpeg:
        return jpegWhole(file);
    case PictureFormat::gif:
        return gifWhole(file);
    case PictureFormat::xbm:
        return xbmWhole(bytes);
    case PictureFormat::xpm:
        return xpmWhole(bytes);
    // Their readers refuse a file that ends early, and say nothing.
    case PictureFormat::ico:
    case PictureFormat::pbm:
    case PictureFormat::pgm:
    case PictureFormat::ppm:
        return true;
    case PictureFormat::unknown:
        break;
    }
    return false;
}

}
