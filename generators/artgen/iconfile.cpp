// SPDX-License-Identifier: MIT
#include "iconfile.h"

#include "formats/bytewriter.h"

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
    formats::ByteWriter out;
    out.u16(0); // reserved
    out.u16(1); // an icon, not a cursor
    out.u16(quint16(pictures.size()));
    quint32 offset = headerBytes + entryBytes * quint32(pictures.size());
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        // One byte per side, where 0 stands for 256.
        out.u8(quint8(pictures[i].width() & 0xff));
        out.u8(quint8(pictures[i].height() & 0xff));
        out.u8(0);   // no palette
        out.u8(0);   // reserved
        out.u16(1);  // colour planes
        out.u16(32); // bits per pixel
        out.u32(quint32(pngs[i].size()));
        out.u32(offset);
        offset += quint32(pngs[i].size());
    }
    for (const QByteArray &png : pngs)
        out.raw(png);
    return out.bytes();
}

} // namespace artgen
