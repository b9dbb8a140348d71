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

namespace platform {
namespace {

// Far above any picture a toy shows; keeps a hostile header from claiming gigabytes.
constexpr qint64 maxFileBytes = 64 * 1024 * 1024;
constexpr int maxDecodedMegabytes = 32;

// Reads into a picture whose every byte is fill, where the reader lets us: Qt's BMP
// reader writes into a picture of the right size and format that it is given.
QImage readFilled(QByteArray &bytes, char fill)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(maxDecodedMegabytes);
    QImage image;
    if (QImageIOHandler::allocateImage(reader.size(), reader.imageFormat(), &image))
        std::memset(image.bits(), fill, size_t(image.sizeInBytes()));
    if (!reader.read(&image))
        return QImage();
    return image;
}

bool samePixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    const size_t rowBytes = (size_t(a.width()) * size_t(a.depth()) + 7) / 8;
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), rowBytes) != 0)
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

// A BMP without compression says in its header how many bytes of pixels follow; when
// the file holds them all, one read gives every pixel and the double read below is not
// needed. Most pictures are such, and this keeps a tick to one decode of its frame.
bool uncompressedBmpIsWhole(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 size = bytes.size();
    if (size < 26 || data[0] != 'B' || data[1] != 'M')
        return false;
    const qint64 pixelsAt = qFromLittleEndian<quint32>(data + 10);
    const quint32 headerSize = qFromLittleEndian<quint32>(data + 14);
    qint64 width = 0;
    qint64 height = 0;
    int bitCount = 0;
    if (headerSize == 12) {
        width = qFromLittleEndian<quint16>(data + 18);
        height = qFromLittleEndian<quint16>(data + 20);
        bitCount = qFromLittleEndian<quint16>(data + 24);
    } else if (headerSize >= 40 && size >= 34) {
        enum { rgb = 0, bitfields = 3 };
        const quint32 compression = qFromLittleEndian<quint32>(data + 30);
        if (compression != rgb && compression != bitfields)
            return false;
        width = qFromLittleEndian<qint32>(data + 18);
        height = qAbs(qint64(qFromLittleEndian<qint32>(data + 22)));
        bitCount = qFromLittleEndian<quint16>(data + 28);
    } else {
        return false;
    }
    if (width <= 0 || height <= 0 || bitCount <= 0 || bitCount > 32)
        return false;
    const qint64 rowBytes = (width * bitCount + 31) / 32 * 4;
    return pixelsAt + rowBytes * height <= size;
}

// Qt's BMP reader gives a picture for a file that ends before its pixels do, or whose
// runs overrun the picture, and leaves the pixels it found no data for as whatever the
// memory held; it also keeps colour indices past the palette. Reading twice, into clear
// and into set bits, shows such pixels as a difference.
QImage readWhole(QByteArray &bytes)
{
    const QImage image = readFilled(bytes, 0);
    if (image.isNull())
        return image;
    if (uncompressedBmpIsWhole(bytes))
        return indicesWithinPalette(image) ? image : QImage();
    if (!samePixels(image, readFilled(bytes, char(0xff))) || !indicesWithinPalette(image))
        return QImage();
    return image;
}

}

std::optional<QPixmap> loadPicture(const QString &path)
{
    std::optional<QByteArray> bytes = readRegularFile(path, maxFileBytes);
    if (!bytes)
        return std::nullopt;
    const QImage image = readWhole(*bytes);
    if (image.isNull())
        return std::nullopt;
    return QPixmap::fromImage(image);
}

}
