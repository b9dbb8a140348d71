// SPDX-License-Identifier: MIT
#include "files/bmpquirks.h"

#include "formats/bmpfile.h"

#include <QImage>
#include <QtEndian>

#include <array>
#include <bit>

namespace files {
namespace {

constexpr qsizetype sizeAt = 2;
constexpr qsizetype pixelsAtAt = 10;
constexpr qsizetype infoAt = formats::bmpFileHeaderBytes;
constexpr qsizetype bitCountAt = infoAt + 14;
constexpr qsizetype compressionAt = infoAt + 16;
// The masks follow the 40 bytes that every Windows info header begins with.
constexpr qsizetype alphaMaskAt = infoAt + formats::bmpInfoHeaderBytes + 12;

}

void widenInfoHeader(QByteArray &bmp)
{
    if (!bmp.startsWith("BM") || bmp.size() < infoAt + 4)
        return;
    const quint32 infoSize = qFromLittleEndian<quint32>(bmp.constData() + infoAt);
    if ((infoSize != 52 && infoSize != 56) || bmp.size() < infoAt + qsizetype(infoSize))
        return;
    // Pixels said to lie within the header stay where they are, and the file is refused.
    const quint32 pixelsAt = qFromLittleEndian<quint32>(bmp.constData() + pixelsAtAt);
    if (pixelsAt < infoAt + infoSize || pixelsAt > quint32(bmp.size()))
        return;
    // An alpha mask of 0 where the header had none, then a colour space of no account:
    // Qt's reader reads it and does nothing with it.
    const quint32 grown = formats::bmpV4HeaderBytes - infoSize;
    const qsizetype headers = infoAt + infoSize;
    QByteArray widened;
    widened.reserve(bmp.size() + grown);
    widened.append(bmp.constData(), headers);
    widened.append(QByteArray(grown, '\0'));
    widened.append(bmp.constData() + headers, bmp.size() - headers);
    qToLittleEndian(quint32(formats::bmpV4HeaderBytes), widened.data() + infoAt);
    qToLittleEndian(pixelsAt + grown, widened.data() + pixelsAtAt);
    qToLittleEndian(quint32(widened.size()), widened.data() + sizeAt);
    bmp = std::move(widened);
}

void widenAlpha(QImage &image, const QByteArray &bmp)
{
    // Qt reads an alpha mask only from the headers of 108 and 124 bytes, with bit fields.
    if (image.format() != QImage::Format_ARGB32 || bmp.isNull() || bmp.size() < alphaMaskAt + 4
        || !bmp.startsWith("BM"))
        return;
    const quint32 infoSize = qFromLittleEndian<quint32>(bmp.constData() + infoAt);
    const quint16 bitCount = qFromLittleEndian<quint16>(bmp.constData() + bitCountAt);
    if ((infoSize != formats::bmpV4HeaderBytes && infoSize != 124)
        || qFromLittleEndian<quint32>(bmp.constData() + compressionAt) != formats::biBitfields || (bitCount != 16 && bitCount != 32))
        return;
    const quint32 mask = qFromLittleEndian<quint32>(bmp.constData() + alphaMaskAt);
    if (mask == 0)
        return;
    // Qt gives an alpha of n bits, 0 to 2^n - 1, times 2^(8 - n); gaps in the mask it
    // counts otherwise, and those are left as it reads them.
    const quint32 top = mask >> std::countr_zero(mask);
    if ((top & (top + 1)) != 0 || top >= 0xff)
        return;
    const int spare = 8 - std::popcount(top);
    std::array<uchar, 256> widened{};
    for (quint32 alpha = 0; alpha < widened.size(); ++alpha)
        widened[alpha] = uchar(((alpha >> spare) * 255 + top / 2) / top);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = quint32(widened[qAlpha(row[x])]) << 24 | (row[x] & 0x00ffffff);
    }
}

}
