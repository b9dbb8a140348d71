// SPDX-License-Identifier: MIT
#include "picturefiles.h"

#include "formats/bytewriter.h"

#include <QBuffer>
#include <QImage>

namespace corpus {

using formats::ByteWriter;

namespace {

// Codes of a fixed width, lowest bit first, in blocks of up to 255 bytes.
class CodeWriter
{
public:
    void code(int value, int width)
    {
        bits |= quint32(value) << count;
        count += width;
        for (; count >= 8; count -= 8, bits >>= 8)
            bytes.append(char(bits & 0xff));
    }
    QByteArray blocks()
    {
        if (count > 0)
            bytes.append(char(bits & 0xff));
        QByteArray out;
        for (qsizetype at = 0; at < bytes.size(); at += 255) {
            const QByteArray block = bytes.mid(at, 255);
            out.append(char(block.size())).append(block);
        }
        return out.append('\0');
    }

private:
    QByteArray bytes;
    quint32 bits = 0;
    int count = 0;
};

}

QByteArray gifFile(const QImage &indexed)
{
    enum { codeSize = 8, clearCode = 256, endCode = 257, codeWidth = 9 };
    ByteWriter out;
    out.raw("GIF89a").u16(quint16(indexed.width())).u16(quint16(indexed.height()));
    // a table of 256 colours, background 0, no aspect ratio
    out.u8(0xf7).u8(0).u8(0);
    for (int i = 0; i < 256; ++i) {
        const QRgb colour = indexed.color(i < indexed.colorCount() ? i : 0);
        out.u8(qRed(colour)).u8(qGreen(colour)).u8(qBlue(colour));
    }
    out.u8(0x2c).u16(0).u16(0).u16(quint16(indexed.width())).u16(quint16(indexed.height())).u8(0);
    out.u8(codeSize);
    // Each code is a pixel's index; a clear code before the decoder's table would grow
    // past 9 bits keeps every code that width.
    CodeWriter codes;
    int sinceClear = 0;
    for (int y = 0; y < indexed.height(); ++y) {
        for (int x = 0; x < indexed.width(); ++x) {
            if (sinceClear++ % 250 == 0)
                codes.code(clearCode, codeWidth);
            codes.code(indexed.pixelIndex(x, y), codeWidth);
        }
    }
    codes.code(endCode, codeWidth);
    out.raw(codes.blocks()).u8(0x3b);
    return out.bytes();
}

QByteArray savedAs(const QImage &picture, const char *format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, format))
        qFatal("cannot write a picture as %s", format);
    return buffer.data();
}

QByteArray cutTo(const QByteArray &bytes, int percent)
{
    return bytes.left(bytes.size() * percent / 100);
}

}
