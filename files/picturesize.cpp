// SPDX-License-Identifier: MIT
#include "files/picturesize.h"

#include "files/wholepicture.h"

#include <QtEndian>

#include <cctype>

namespace files {
namespace {

const uchar *bytesOf(const QByteArray &bytes)
{
    return reinterpret_cast<const uchar *>(bytes.constData());
}

// Each side held at a size no reader takes, so that a header's widest fields give a
// count past the limit rather than one that wraps round below it.
qint64 area(quint64 width, quint64 height)
{
    constexpr quint64 widest = quint64(1) << 31;
    return qint64(qMin(width, widest) * qMin(height, widest));
}

std::optional<qint64> bmpPixels(const QByteArray &head)
{
    if (head.size() < 18)
        return std::nullopt;
    const uchar *data = bytesOf(head);
    const quint32 infoBytes = qFromLittleEndian<quint32>(data + 14);
    if (infoBytes == 12 && head.size() >= 22)
        return area(qFromLittleEndian<quint16>(data + 18), qFromLittleEndian<quint16>(data + 20));
    if (infoBytes >= 40 && head.size() >= 26)
        return area(quint64(qAbs(qint64(qFromLittleEndian<qint32>(data + 18)))),
                    quint64(qAbs(qint64(qFromLittleEndian<qint32>(data + 22)))));
    return std::nullopt;
}

// The first chunk, IHDR, holds the size.
std::optional<qint64> pngPixels(const QByteArray &head)
{
    if (head.size() < 24 || head.mid(12, 4) != "IHDR")
        return std::nullopt;
    return area(qFromBigEndian<quint32>(bytesOf(head) + 16), qFromBigEndian<quint32>(bytesOf(head) + 20));
}

// The logical screen, which Qt's reader makes every frame as large as.
std::optional<qint64> gifPixels(const QByteArray &head)
{
    if (head.size() < 10)
        return std::nullopt;
    return area(qFromLittleEndian<quint16>(bytesOf(head) + 6), qFromLittleEndian<quint16>(bytesOf(head) + 8));
}

// The frame header (a start-of-frame marker of any coding) follows the segments before it.
std::optional<qint64> jpegPixels(const QByteArray &head)
{
    const uchar *data = bytesOf(head);
    qint64 at = 2;
    while (at + 4 <= head.size() && data[at] == 0xff) {
        const uchar marker = data[at + 1];
        if (marker == 0xff) {
            ++at;
            continue;
        }
        const bool startOfFrame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4
                                  && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame) {
            if (at + 9 > head.size())
                return std::nullopt;
            return area(qFromBigEndian<quint16>(data + at + 5), qFromBigEndian<quint16>(data + at + 7));
        }
        if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            at += 2;
            continue;
        }
        // A scan or the end before any frame header: the file says no size.
        if (marker == 0xda || marker == 0xd9)
            return std::nullopt;
        at += 2 + qFromBigEndian<quint16>(data + at + 2);
    }
    return std::nullopt;
}

// "P6", then the width and the height as decimal numbers, with white space and
// comments from '#' to the line's end between them.
std::optional<qint64> pnmPixels(const QByteArray &head)
{
    qsizetype at = 2;
    qint64 sides[2] = {};
    for (qint64 &side : sides) {
        for (;;) {
            while (at < head.size() && std::isspace(uchar(head[at])))
                ++at;
            if (at < head.size() && head[at] == '#') {
                while (at < head.size() && head[at] != '\n')
                    ++at;
                continue;
            }
            break;
        }
        const qsizetype digits = at;
        // Held as area() holds it, so that a long run of digits cannot overflow.
        while (at < head.size() && std::isdigit(uchar(head[at])))
            side = qMin(side * 10 + (head[at++] - '0'), qint64(1) << 31);
        if (at == digits || at == head.size())
            return std::nullopt;
    }
    return area(quint64(sides[0]), quint64(sides[1]));
}

}

std::optional<qint64> announcedPixels(const QByteArray &head)
{
    switch (pictureFormat(head)) {
    case PictureFormat::bmp:
        return bmpPixels(head);
    case PictureFormat::png:
        return pngPixels(head);
    case PictureFormat::gif:
        return gifPixels(head);
    case PictureFormat::jpeg:
        return jpegPixels(head);
    case PictureFormat::pbm:
    case PictureFormat::pgm:
    case PictureFormat::ppm:
        return pnmPixels(head);
    // An icon's directory gives no side past 256; XBM and XPM files are text, as large
    // as their pixels and more.
    default:
        return std::nullopt;
    }
}

}
