#include "platform/loadpicture.h"

#include "platform/regularfile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageIOHandler>
#include <QImageReader>
#include <QPixmap>
#include <QString>
#include <QtEndian>

#include <cstring>
#include <optional>

namespace platform {
namespace {

// Pictures decode within Qt's default allocation limit; a file may hold that many bytes
// of pixels and its headers besides, and not more, so that a hostile size costs nothing.
constexpr qint64 decodedLimitBytes = 256 << 20;
constexpr qint64 maxFileBytes = decodedLimitBytes + (1 << 20);

// Bytes of a row of width pixels of depth bits, padded to 32 bits: never 0 for a width
// and depth above 0, and never past 2^37 for any int width and depth up to 64.
qint64 rowBytes(qint64 width, qint64 depth)
{
    return qMax(qint64(1), (width * depth + 31) / 32 * 4);
}

// Reads into a picture whose every byte is fill, where the reader lets us: Qt's BMP
// reader writes into a picture of the right size and format that it is given.
QImage readFilled(QByteArray &bytes, char fill)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Asked for a format, or for none, Qt loads every image format plugin to ask whether
    // it reads the picture; told the format with detection off, it does not. Only a
    // picture that is no BMP, whatever its name says, goes the way of detection.
    const bool bmp = bytes.startsWith("BM");
    QImageReader reader(&buffer, bmp ? QByteArrayLiteral("bmp") : QByteArray());
    reader.setAutoDetectImageFormat(!bmp);
    // A reader that could not read the header knows no size, and its format is then
    // whatever its memory held. Qt's BMP reader gives a picture stored top down a
    // negative height.
    const QSize size = reader.size();
    if (size.width() <= 0 || size.height() == 0)
        return QImage();
    // Some readers know the format only once they have read the picture.
    QImage::Format format = reader.imageFormat();
    if (format <= QImage::Format_Invalid || format >= QImage::NImageFormats)
        format = QImage::Format_Invalid;
    const int depth = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    // Refused here, Qt's reader has no cause to warn of it.
    if (qAbs(qint64(size.height())) > decodedLimitBytes / rowBytes(size.width(), depth))
        return QImage();
    QImage image;
    if (QImageIOHandler::allocateImage(size, format, &image))
        std::memset(image.bits(), fill, size_t(image.sizeInBytes()));
    if (!reader.read(&image))
        return QImage();
    return image;
}

bool samePixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    const size_t used = (size_t(a.width()) * size_t(a.depth()) + 7) / 8;
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), used) != 0)
            return false;
    }
    return true;
}

bool indicesWithinPalette(const QImage &image)
{
    if (image.colorCount() == 0)
        return true;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelIndex(x, y) >= image.colorCount())
                return false;
        }
    }
    return true;
}

enum BmpCompression : quint32 { biRgb = 0, biRle8 = 1, biRle4 = 2, biBitfields = 3 };

// What the headers of a BMP file say of its pixels.
struct BmpLayout
{
    qint64 pixelsAt = 0;
    qint64 width = 0;
    qint64 height = 0;
    int bitCount = 0;
    quint32 compression = biRgb;
};

// Nothing when bytes hold no BMP; zero sizes when its info header is of no kind Qt reads.
std::optional<BmpLayout> bmpLayout(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 size = bytes.size();
    if (size < 18 || data[0] != 'B' || data[1] != 'M')
        return std::nullopt;
    BmpLayout bmp;
    bmp.pixelsAt = qFromLittleEndian<quint32>(data + 10);
    const quint32 headerSize = qFromLittleEndian<quint32>(data + 14);
    if (headerSize == 12 && size >= 26) {
        bmp.width = qFromLittleEndian<quint16>(data + 18);
        bmp.height = qFromLittleEndian<quint16>(data + 20);
        bmp.bitCount = qFromLittleEndian<quint16>(data + 24);
    } else if (headerSize >= 40 && size >= 34) {
        bmp.width = qFromLittleEndian<qint32>(data + 18);
        bmp.height = qAbs(qint64(qFromLittleEndian<qint32>(data + 22)));
        bmp.bitCount = qFromLittleEndian<quint16>(data + 28);
        bmp.compression = qFromLittleEndian<quint32>(data + 30);
    }
    return bmp;
}

// Run-length coded rows may end early and moves may jump over pixels: those keep the
// picture's fill. True when every run and move stays in the picture and the runs end
// with the end mark, or with the last pixel.
bool runsFit(const uchar *at, const uchar *end, const BmpLayout &bmp)
{
    qint64 x = 0;
    qint64 y = 0;
    while (y < bmp.height) {
        if (end - at < 2)
            return y == bmp.height - 1 && x == bmp.width;
        const int count = at[0];
        const int escape = at[1];
        at += 2;
        if (count > 0) {
            x += count;
            if (x > bmp.width)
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

// Whether all of a BMP's pixels are there to be read. Qt's reader gives a picture for a
// file that ends before its pixels do, or whose runs overrun the picture, and leaves the
// pixels it found no data for as whatever the memory held.
bool bmpPixelsWhole(const BmpLayout &bmp, const QByteArray &bytes)
{
    if (bmp.width <= 0 || bmp.height <= 0 || bmp.bitCount <= 0 || bmp.bitCount > 32)
        return false;
    // Qt's reader would seek there in vain, warn, and read the palette as pixels.
    if (bmp.pixelsAt >= bytes.size())
        return false;
    const auto *pixels = reinterpret_cast<const uchar *>(bytes.constData()) + bmp.pixelsAt;
    const auto *end = reinterpret_cast<const uchar *>(bytes.constData()) + bytes.size();
    switch (bmp.compression) {
    case biRgb:
    case biBitfields:
        return bmp.height <= (end - pixels) / rowBytes(bmp.width, bmp.bitCount);
    case biRle8:
    case biRle4:
        return bmp.bitCount == (bmp.compression == biRle8 ? 8 : 4) && runsFit(pixels, end, bmp);
    default:
        return false;
    }
}

// Whether a JPEG's markers lead, segment by segment and through the coded data of every
// scan, to the end-of-picture mark. libjpeg shows a file that ends early with its
// missing rows filled in, and says so only by a warning.
bool jpegWhole(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 size = bytes.size();
    enum : uchar { endOfPicture = 0xd9, startOfScan = 0xda, firstRestart = 0xd0, lastRestart = 0xd7 };
    bool scanned = false;
    qint64 at = 2;
    while (at < size && data[at] == 0xff) {
        while (at < size && data[at] == 0xff)
            ++at;
        if (at >= size)
            return false;
        const uchar marker = data[at++];
        if (marker == endOfPicture)
            return scanned;
        if (marker == 0x01 || (marker >= firstRestart && marker <= lastRestart))
            continue;
        if (size - at < 2)
            return false;
        const qint64 length = qFromBigEndian<quint16>(data + at);
        if (length < 2 || size - at < length)
            return false;
        at += length;
        if (marker != startOfScan)
            continue;
        // Coded data holds 0xff only before 0 (a stuffed byte) or a restart mark.
        for (;;) {
            const auto *mark = static_cast<const uchar *>(std::memchr(data + at, 0xff, size_t(size - at)));
            if (!mark || mark + 1 >= data + size)
                return false;
            at = mark - data;
            const uchar next = data[at + 1];
            if (next != 0 && (next < firstRestart || next > lastRestart))
                break;
            at += 2;
        }
        scanned = true;
    }
    return false;
}

// A BMP is read once, into a picture of palette entry 0 (what skipped pixels show);
// other formats twice, into clear and into set bits, which shows pixels their reader
// left unwritten as a difference. Colour indices past the palette are refused either way.
QImage readWhole(QByteArray &bytes)
{
    const std::optional<BmpLayout> bmp = bmpLayout(bytes);
    if (bmp && !bmpPixelsWhole(*bmp, bytes))
        return QImage();
    if (bytes.startsWith("\xff\xd8") && !jpegWhole(bytes))
        return QImage();
    const QImage image = readFilled(bytes, 0);
    if (image.isNull())
        return image;
    if (!bmp && !samePixels(image, readFilled(bytes, char(0xff))))
        return QImage();
    return indicesWithinPalette(image) ? image : QImage();
}

}

std::optional<QPixmap> loadPicture(const QString &path)
{
    std::optional<QByteArray> bytes = readRegularFile(path, maxFileBytes);
    if (!bytes)
        return std::nullopt;
    QImage image = readWhole(*bytes);
    if (image.isNull())
        return std::nullopt;
    // The file's bytes go before the picture is copied for the screen, if it is at all.
    bytes.reset();
    return QPixmap::fromImage(std::move(image));
}

}
