// SPDX-License-Identifier: MIT
#include "files/loadpicture.h"

#include "files/bmpquirks.h"
#include "files/picturesize.h"
#include "files/regularfile.h"
#include "files/wholepicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageIOHandler>
#include <QImageReader>
#include <QPixmap>
#include <QString>

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>

namespace files {
namespace {

// A picture may take this much memory once decoded, counted as Qt's readers count it:
// at 32 bits a pixel at least, the depth the screen takes. A file may hold that many
// bytes of pixels and its headers besides, and not more, so that a hostile size costs
// nothing.
constexpr int decodedLimitMegabytes = 256;
constexpr qint64 decodedLimitBytes = qint64(decodedLimitMegabytes) << 20;
constexpr qint64 maxFileBytes = decodedLimitBytes + (1 << 20);

// Counted as decode() counts it, at four bytes a pixel.
bool fitsLimit(const QByteArray &head)
{
    const std::optional<qint64> pixels = announcedPixels(head);
    return !pixels || *pixels <= decodedLimitBytes / 4;
}

// Decodes bytes once, into a picture whose every byte is 0 where the reader lets us: Qt's
// BMP reader, for one, leaves the pixels that run-length coded rows skip as they were,
// and those show palette entry 0.
QImage decode(QByteArray &bytes, PictureFormat format)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Told the format, with detection off, Qt loads no other image format plugin to ask.
    QImageReader reader(&buffer, readerName(format));
    reader.setAutoDetectImageFormat(false);
    // A reader that could not read the headers knows no size, and the format it gives
    // is then whatever its memory held: it is asked only once the size is known. Qt's
    // BMP reader gives a picture stored top down a negative height.
    const QSize stored = reader.size();
    if (stored.width() <= 0 || stored.height() == 0 || stored.height() == INT_MIN)
        return QImage();
    const QSize size(stored.width(), qAbs(stored.height()));
    // Some readers know the format only once they have read the picture.
    QImage::Format pixels = reader.imageFormat();
    if (pixels <= QImage::Format_Invalid || pixels >= QImage::NImageFormats)
        pixels = QImage::Format_Invalid;
    const int depth = pixels == QImage::Format_Invalid
                          ? 32
                          : qMax(32, int(QImage::toPixelFormat(pixels).bitsPerPixel()));
    // Refused here, Qt's reader has no cause to warn of it.
    if (size.height() > decodedLimitBytes / paddedRowBytes(size.width(), depth))
        return QImage();
    QImage image;
    if (pixels != QImage::Format_Invalid && QImageIOHandler::allocateImage(size, pixels, &image))
        std::memset(image.bits(), 0, size_t(image.sizeInBytes()));
    if (!reader.read(&image))
        return QImage();
    return image;
}

bool indicesWithinPalette(const QImage &image)
{
    const int colours = image.colorCount();
    if (colours == 0)
        return true;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *row = image.constScanLine(y);
        switch (image.format()) {
        case QImage::Format_Indexed8:
            if (colours < 256 && std::any_of(row, row + image.width(), [&](uchar index) { return index >= colours; }))
                return false;
            break;
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB:
            // With one colour, no pixel of the row may be set.
            if (colours < 2) {
                for (int x = 0; x < image.width(); ++x) {
                    if (image.pixelIndex(x, y) != 0)
                        return false;
                }
            }
            break;
        default:
            break;
        }
    }
    return true;
}

// Colour indices past the palette are refused, as the file holds no colour for them.
QImage decodeWhole(QByteArray &bytes)
{
    const PictureFormat format = pictureFormat(bytes);
    if (!holdsWholePicture(bytes, format))
        return QImage();
    if (format == PictureFormat::bmp)
        widenInfoHeader(bytes);
    QImage image = decode(bytes, format);
    if (format == PictureFormat::bmp)
        widenAlpha(image, bytes);
    return indicesWithinPalette(image) ? image : QImage();
}

}

void setDecodingLimit()
{
    QImageReader::setAllocationLimit(decodedLimitMegabytes);
}

std::optional<QPixmap> loadPicture(const QString &path)
{
    std::optional<QByteArray> bytes = readRegularFile(path, maxFileBytes, pictureHeadBytes, fitsLimit);
    if (!bytes)
        return std::nullopt;
    QImage image = decodeWhole(*bytes);
    if (image.isNull())
        return std::nullopt;
    // The file's bytes go before the picture is copied for the screen, if it is at all.
    bytes.reset();
    return QPixmap::fromImage(std::move(image));
}

}
