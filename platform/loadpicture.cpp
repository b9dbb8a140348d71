#include "platform/loadpicture.h"

#include "platform/regularfile.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QString>

namespace platform {
namespace {

// Far above any picture a toy shows; keeps a hostile header from claiming gigabytes.
constexpr qint64 maxFileBytes = 64 * 1024 * 1024;
constexpr int maxDecodedMegabytes = 32;

}

QPixmap loadPicture(const QString &path)
{
    std::optional<QByteArray> bytes = readRegularFile(QFile::encodeName(path), maxFileBytes);
    if (!bytes)
        throw LoadError("not a readable regular file: " + path.toStdString());
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);

    QImageReader reader(&buffer);
    reader.setAllocationLimit(maxDecodedMegabytes);
    const QImage image = reader.read();
    if (image.isNull())
        throw LoadError("no picture in " + path.toStdString() + ": "
                        + reader.errorString().toStdString());
    return QPixmap::fromImage(image);
}

}
