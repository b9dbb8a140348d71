// SPDX-License-Identifier: MIT
#include "iconfile.h"

#include "littleendian.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace artgen {
QByteArray iconFile(const QList<QImage> &pictures)
{
    QList<QByteArray> pngs;
    for (const QImage &picture : pictures) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        pngs.append(png);
    }

    constexpr int headerBytes = 6;
    constexpr int entryBytes = 16;
    QByteArray out;
    append16(out, 0); // reserved
    append16(out, 1); // an icon, not a cursor
    append16(out, quint16(pictures.size()));
    quint32 offset = headerBytes + entryBytes * quint32(pictures.size());
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        // One byte per side, where 0 stands for 256.
        out.append(char(pictures[i].width() & 0xff));
        out.append(char(pictures[i].height() & 0xff));
        out.append(char(0)); // no palette
        out.append(char(0)); // reserved
        append16(out, 1);    // colour planes
        append16(out, 32);   // bits per pixel
        append32(out, quint32(pngs[i].size()));
        append32(out, offset);
        offset += quint32(pngs[i].size());
    }
    for (const QByteArray &png : pngs)
        out.append(png);
    return out;
}

} // namespace artgen
