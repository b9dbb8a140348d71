// SPDX-License-Identifier: MIT
#include "picturecases.h"

#include "bmpwriting.h"
#include "files.h"
#include "picturefiles.h"

#include <QFile>
#include <QtEndian>
#include <QString>

#include <algorithm>
#include <random>

namespace corpus {
namespace {

// Builds test pictures in memory and turns each into a case: a function that writes a file at a
// given path, and the image a correct reader should show for it. Painting helpers make a QImage,
// headerFor derives a BMP header from it, and that header drives both the row layout and the bytes
// put before the rows. Well-formed cases pass through valid, which keeps the source picture as the
// expected result, while broken leaves the expected image null. Small files are encoded while the
// list is built, but the largest ones only when their function is called. pictureCases joins the
// three groups into one list.
MakeFile file(QByteArray bytes)
{
    // The bytes are captured by value, so the case still owns them after the function that built
    // them has returned.
    return [bytes](const QString &path) { return writeFile(path, bytes); };
}

QByteArray randomBytes(qsizetype count, unsigned seed)
{
    // The standard fixes the output of mt19937 for a given seed, so these bytes are the same on
    // every platform and in every run.
    std::mt19937 generator(seed);
    QByteArray bytes(count, '\0');
    for (char &byte : bytes)
        byte = char(generator() & 0xff);
    return bytes;
}

// Runs on the left, scattered indices on the right, so that run-length coding
// needs both of its modes. Distinct colours, so that a wrong index shows.
QImage indexedPicture(int width, int height, int colours)
{
    QImage picture(width, height, QImage::Format_Indexed8);
    QList<QRgb> table;
    // The multipliers are odd and so share no factor with 256: each channel alone takes a
    // different value for every i below 256. Entry 0 is (13, 101, 211) and entry 1 is (80, 252,
    // 240).
    for (int i = 0; i < colours; ++i)
        table.append(qRgb((i * 67 + 13) % 256, (i * 151 + 101) % 256, (i * 29 + 211) % 256));
    picture.setColorTable(table);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With 13 pixels and 200 colours, row 0 holds 0 0 0 1 1 1 and then 42 49 56 63 70 77
            // 84: two runs of three, then neighbours that never repeat. Adding y makes the rows
            // differ, so rows in the wrong order show.
            const int index = x < width / 2 ? x / 3 + y : x * 7 + y * 3;
            // In an indexed format setPixel takes a colour table index, not a colour, so the index
            // must stay below the table's size; the remainder sees to that.
            picture.setPixel(x, y, uint(index % colours));
        }
    }
    return picture;
}

QImage sixteenBitPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The three low bits switch red, green and blue fully on or off: x = 2, y = 1 gives 5,
            // red and blue. A channel of 0 or 255 has all its bits clear or set at any depth, so
            // storing it in four, five or six bits needs no rounding.
            const int bits = (x + 3 * y) % 8;
            picture.setPixel(x, y,
                             qRgb(bits & 1 ? 255 : 0, bits & 2 ? 255 : 0, bits & 4 ? 255 : 0));
        }
    }
    return picture;
}

// The colours of sixteenBitPicture, every third pixel see-through: alpha of one bit
// holds it.
QImage alphaPicture(int width, int height)
{
    // RGB32 has no alpha to set, so the picture must become ARGB32 before the see-through pixels
    // are written. The conversion makes the other pixels opaque.
    QImage picture = sixteenBitPicture(width, height).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The see-through pixels are black as well, so a reader that clears the colour under
            // zero alpha ends with the same value as one that keeps it.
            if ((x + y) % 3 == 0)
                picture.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
    }
    return picture;
}

QImage truePicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // qRgb keeps the low eight bits of each value, so sums outside 0 to 255 wrap: red at x =
        // 20, y = 0 is 380 and becomes 124, and green at y = 9 is -29 and becomes 227.
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x * 19 + y, 250 - y * 31, (x * y * 13) % 256));
    }
    return picture;
}

// A two-colour picture, set bits black as X bitmaps have them.
QImage monoPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_Mono);
    // The bits past each row's last pixel go into an XBM file too: fill them, so the
    // fixture's bytes are the same from run to run.
    picture.fill(0);
    picture.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // Bars three pixels wide repeat every twelve pixels and move three to the left with each row:
    // row 0 sets pixels 0 to 2 and 12 to 14, row 1 sets 9 to 11.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, uint((x / 3 + y) % 4 == 0));
    }
    return picture;
}

// Bands of colour, as a drawing's large flat areas: a large picture in a small file.
QImage bandedPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Writing whole rows avoids a setPixel call for each of nearly 13 million pixels. The cast
        // fits because Format_RGB32 stores one QRgb a pixel.
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        // Bands are 400 pixels wide and 300 high. Red wraps in the last ones: at x = 3200 it is 8
        // * 40 = 320, which qRgb stores as 64.
        for (int x = 0; x < width; ++x)
            row[x] = qRgb((x / 400) * 40, (y / 300) * 20, 200);
    }
    return picture;
}

BmpHeader headerFor(const QImage &picture, quint16 bitCount, bool topDown = false)
{
    BmpHeader header;
    header.width = picture.width();
    // A negative height is how a BMP says that its top row comes first; storedRows reads the row
    // order from this sign.
    header.height = topDown ? -picture.height() : picture.height();
    header.bitCount = bitCount;
    // Only depths up to eight bits look colours up. coloursUsed stays -1, so the header claims as
    // many colours as the table holds, which may be fewer than the depth allows: 200 at eight
    // bits.
    if (bitCount <= 8)
        header.palette = picture.colorTable();
    return header;
}

// The highest colour index an indexed picture uses.
int highestIndex(const QImage &picture)
{
    // The pixels are searched because the colour table may be longer than what they use. A picture
    // without pixels gives 0.
    int highest = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            highest = std::max(highest, picture.pixelIndex(x, y));
    }
    return highest;
}

QByteArray uncompressed(const QImage &picture, quint16 bitCount, bool topDown = false)
{
    // One header serves both calls, so the depth and row order it declares are those the rows are
    // stored in.
    const BmpHeader header = headerFor(picture, bitCount, topDown);
    return bmpFile(header, storedRows(picture, header));
}

PictureCase valid(const char *name, const QImage &picture, QByteArray bytes, int channelBits = 8)
{
    // Readers' results are compared in one of two formats, so indexed pictures are turned into
    // colours here. A table of opaque colours counts as having no alpha and gives RGB32.
    const QImage::Format shown = picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    return {name, file(std::move(bytes)), picture.convertToFormat(shown), false, channelBits};
}

// A run-length coded picture that leaves pixels out: rows ended early, moves over
// pixels, the end mark before the last row. rows are top row first, one digit a
// colour index; '.' is a pixel the runs skip, which shows palette entry 0.
PictureCase skipping(const char *name, quint16 bitCount, const QByteArray &runs,
                     const QList<QByteArray> &rows)
{
    QImage picture(int(rows[0].size()), int(rows.size()), QImage::Format_Indexed8);
    // The one-pixel picture is made only for its table of four colours, so the digits in rows may
    // run from 0 to 3.
    picture.setColorTable(indexedPicture(1, 1, 4).colorTable());
    // The first row sets the width, so every other row must be at least as long.
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, rows[y][x] == '.' ? 0 : uint(rows[y][x] - '0'));
    }
    BmpHeader header = headerFor(picture, bitCount);
    header.compression = bitCount == 8 ? biRle8 : biRle4;
    return valid(name, picture, bmpFile(header, runs));
}

QList<PictureCase> skippingCases()
{
    // The lists read top row first and the runs bottom row first: 0401 fills four pixels of the
    // bottom row with 1, 0202 two of the middle row with 2, and 0603 the whole top row with 3. In
    // RLE4 the colour byte holds two indices used in turn, hence 11, 22 and 33.
    const QList<QByteArray> endedEarly = {"333333", "22....", "1111.."};
    // After two pixels of 1, the move 0002 0201 goes two right and one up, to column 4 of the
    // middle row. In the top row 0002 0400 goes four right and none up, from column 1 to column 5.
    const QList<QByteArray> moves = {"3....3", "....22", "11...."};
    const QList<QByteArray> endBeforeLast = {"......", "......", "2.....", "111111"};
    // Bottom row first: a count and a colour, or 0 and 0 for the end of a row, 0 and 1
    // for the end of the picture, 0, 2 and two distances for a move right and up.
    return {
        skipping("RLE8 rows ended early", 8,
                 QByteArray::fromHex("0401 0000 0202 0000 0603 0001"), endedEarly),
        skipping("RLE4 rows ended early", 4,
                 QByteArray::fromHex("0411 0000 0222 0000 0633 0001"), endedEarly),
        skipping("RLE8 moves", 8,
                 QByteArray::fromHex("0201 00020201 0202 0000 0103 00020400 0103 0001"), moves),
        skipping("RLE4 moves", 4,
                 QByteArray::fromHex("0211 00020201 0222 0000 0133 00020400 0133 0001"), moves),
        skipping("RLE8 end before the last row", 8, QByteArray::fromHex("0601 0000 0102 0001"),
                 endBeforeLast),
        skipping("RLE4 end before the last row", 4, QByteArray::fromHex("0611 0000 0122 0001"),
                 endBeforeLast),
    };
}

// Pictures larger than any the demo media hold: one that decodes to more than 32 MB,
// one in a file of more than 64 MiB. The file is made when the case is put in place.
PictureCase large(const char *name, int width, int height)
{
    // The lambda holds the picture, not the encoded file, so the file's bytes exist only while it
    // is being written. The picture is RGB32 already and serves as the expected image without
    // conversion.
    const QImage picture = truePicture(width, height);
    return {name, [picture](const QString &path) { return writeFile(path, uncompressed(picture, 24)); },
            picture};
}

QList<PictureCase> validCases()
{
    // At a width of 13, rows at every depth below 32 bits need padding to four bytes: 24-bit rows
    // take 39 bytes and are stored as 40, 8-bit rows 13 and 16.
    const QImage twoColours = indexedPicture(13, 7, 2);
    const QImage sixteenColours = indexedPicture(13, 7, 16);
    const QImage manyColours = indexedPicture(13, 7, 200);
    const QImage sixteenBits = sixteenBitPicture(13, 7);
    const QImage trueColour = truePicture(13, 7);

    BmpHeader rle8 = headerFor(manyColours, 8);
    rle8.compression = biRle8;
    BmpHeader rle4 = headerFor(sixteenColours, 4);
    rle4.compression = biRle4;
    BmpHeader rgb565 = headerFor(sixteenBits, 16);
    rgb565.compression = biBitfields;
    // Green has six bits and the others five. The cases with these masks pass 5 as channelBits,
    // the narrowest channel's width.
    rgb565.masks = {0xf800, 0x07e0, 0x001f};
    BmpHeader bitfields32 = headerFor(trueColour, 32);
    bitfields32.compression = biBitfields;
    bitfields32.masks = {0x00ff0000, 0x0000ff00, 0x000000ff};

    // The info headers of 56 bytes that hold their masks, alpha's too, as GIMP writes them
    // when told to leave the colour space out.
    BmpHeader rgb565InHeader = rgb565;
    rgb565InHeader.infoSize = 56;
    // 56 bytes are the 40 of the plain info header and four masks of four bytes, so the alpha mask
    // must be present even without alpha; zero says there is none.
    rgb565InHeader.masks.append(0);
    const QImage seeThrough = alphaPicture(13, 7);
    BmpHeader argb32InHeader = headerFor(seeThrough, 32);
    argb32InHeader.infoSize = 56;
    argb32InHeader.compression = biBitfields;
    argb32InHeader.masks = {0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000};
    // Alpha of fewer than eight bits, in the 108-byte header: an alpha of 1 is opaque.
    const auto v4 = [&](QList<quint32> masks) {
        BmpHeader header = headerFor(seeThrough, 16);
        header.infoSize = formats::bmpV4HeaderBytes;
        header.compression = biBitfields;
        header.masks = masks;
        // What is left after the plain header and four masks: 108 - 40 - 16 = 52 bytes. The lambda
        // must therefore be given exactly four masks, or the header's length no longer matches
        // infoSize.
        header.headerTail = formats::bmpV4HeaderBytes - formats::bmpInfoHeaderBytes - 16;
        return header;
    };
    const BmpHeader argb1555 = v4({0x7c00, 0x03e0, 0x001f, 0x8000});
    const BmpHeader argb4444 = v4({0x0f00, 0x00f0, 0x000f, 0xf000});

    // A palette that ends at the highest index the pixels use.
    BmpHeader justEnough = headerFor(manyColours, 8);
    // The highest index here is 102, at the bottom right pixel (12 * 7 + 6 * 3), so 103 of the 200
    // entries remain.
    justEnough.palette.resize(highestIndex(manyColours) + 1);

    QList<PictureCase> cases = {
        valid("1-bit", twoColours, uncompressed(twoColours, 1)),
        valid("4-bit", sixteenColours, uncompressed(sixteenColours, 4)),
        valid("8-bit", manyColours, uncompressed(manyColours, 8)),
        valid("8-bit, the palette's last entry used", manyColours,
              bmpFile(justEnough, storedRows(manyColours, justEnough))),
        valid("4-bit run-length coded", sixteenColours, bmpFile(rle4, rle4Runs(sixteenColours))),
        valid("8-bit run-length coded", manyColours, bmpFile(rle8, rle8Runs(manyColours))),
        valid("16-bit 5-5-5", sixteenBits, uncompressed(sixteenBits, 16), 5),
        valid("16-bit 5-6-5 bit fields", sixteenBits,
              bmpFile(rgb565, storedRows(sixteenBits, rgb565)), 5),
        valid("16-bit 5-6-5 bit fields in a 56-byte info header", sixteenBits,
              bmpFile(rgb565InHeader, storedRows(sixteenBits, rgb565InHeader)), 5),
        valid("16-bit 1-5-5-5 with alpha", seeThrough,
              bmpFile(argb1555, storedRows(seeThrough, argb1555)), 5),
        valid("16-bit 4-4-4-4 with alpha", seeThrough,
              bmpFile(argb4444, storedRows(seeThrough, argb4444)), 4),
        valid("24-bit", trueColour, uncompressed(trueColour, 24)),
        valid("32-bit", trueColour, uncompressed(trueColour, 32)),
        valid("32-bit bit fields", trueColour,
              bmpFile(bitfields32, storedRows(trueColour, bitfields32))),
        valid("32-bit with alpha in a 56-byte info header", seeThrough,
              bmpFile(argb32InHeader, storedRows(seeThrough, argb32InHeader))),
        valid("1-bit top-down", twoColours, uncompressed(twoColours, 1, true)),
        valid("8-bit top-down", manyColours, uncompressed(manyColours, 8, true)),
        valid("24-bit top-down", trueColour, uncompressed(trueColour, 24, true)),
        valid("32-bit top-down", trueColour, uncompressed(trueColour, 32, true)),
        valid("1 by 1", truePicture(1, 1), uncompressed(truePicture(1, 1), 24)),
    };
    cases += skippingCases();

    // The header still declares 73 pixels, so a reader must drop the three extra ones in each row,
    // neither carrying them into the next row nor refusing the file.
    const QImage oddWidth = indexedPicture(73, 7, 200);
    BmpHeader overPadding = headerFor(oddWidth, 8);
    overPadding.compression = biRle8;
    cases += valid("8-bit run-length coded over the rows' padding", oddWidth,
                   bmpFile(overPadding, paddedRle8Runs(oddWidth)));
    cases += valid("GIF", manyColours, gifFile(manyColours));
    cases += valid("X bitmap", monoPicture(21, 9), savedAs(monoPicture(21, 9), "XBM"));
    // One decode's worth of memory, where a second would take twice its pixels.
    const QImage banded = bandedPicture(3600, 3600);
    // Decoded at four bytes a pixel this takes 51,840,000 bytes. The PNG is encoded when the case
    // is put in place.
    cases.append({"3600 by 3600 PNG of 100 kB",
                  [banded](const QString &path) { return writeFile(path, savedAs(banded, "PNG")); },
                  banded});
    // 10.5 million pixels take 42,000,000 bytes at four bytes each, though the file stays under 32
    // MB.
    cases += large("3500 by 3000 24-bit", 3500, 3000);
    // Rows of 14,400 bytes make 69,120,000 bytes of pixels, past the 67,108,864 of 64 MiB.
    cases += large("4800 by 4800 24-bit", 4800, 4800);
    return cases;
}

PictureCase broken(const char *name, QByteArray bytes)
{
    // The null image is what tells a test that no picture may come out of this file.
    return {name, file(std::move(bytes)), QImage()};
}

// A small indexed picture whose pixel data is given as it is, to overrun it.
BmpHeader smallIndexed(quint16 bitCount, quint32 compression, int colours = 4)
{
    // The picture has 16 pixels, so a single run of 255 already goes past its end.
    BmpHeader header;
    header.width = 4;
    header.height = 4;
    header.bitCount = bitCount;
    header.compression = compression;
    header.palette = indexedPicture(1, 1, colours).colorTable();
    return header;
}

QByteArray repeated(const QByteArray &unit, int times)
{
    QByteArray bytes;
    for (int i = 0; i < times; ++i)
        bytes.append(unit);
    return bytes;
}

QList<PictureCase> brokenCases()
{
    const QImage trueColour = truePicture(13, 7);
    const QImage manyColours = indexedPicture(13, 7, 200);
    const QByteArray whole24 = uncompressed(trueColour, 24);
    const QByteArray whole8 = uncompressed(manyColours, 8);
    // 14 bytes of file header and 40 of info header; a 24-bit file has no palette or masks between
    // them and the pixels.
    const int pixelOffset24 = 54;
    BmpHeader coded8 = headerFor(manyColours, 8);
    coded8.compression = biRle8;
    const QByteArray wholeRle8 = bmpFile(coded8, rle8Runs(manyColours));

    QByteArray pixelsPastEnd = whole24;
    // Byte 10 of a BMP holds the 32-bit little-endian offset of its pixels. data() detaches the
    // copy first, so whole24 stays intact for the cases that cut it.
    qToLittleEndian(quint32(whole24.size() + 1000), pixelsPastEnd.data() + 10);

    BmpHeader wrongSignature = headerFor(trueColour, 24);
    wrongSignature.signature = "MB";

    // The product is 10,000,000,000 pixels, more than 32 bits can count.
    BmpHeader huge;
    huge.width = 100000;
    huge.height = 100000;
    BmpHeader hugeRle = smallIndexed(8, biRle8);
    hugeRle.width = 100000;
    hugeRle.height = 100000;

    // At four bytes a pixel the size is 2^64 - 2^34 + 4, which wraps to 4 in 32-bit arithmetic:
    // exactly the four bytes of pixels this case supplies, so a length check done in 32 bits would
    // pass.
    BmpHeader widest;
    widest.width = 0x7fffffff;
    widest.height = 0x7fffffff;
    widest.bitCount = 32;

    // The cases with a false width or height take their rows from a fresh, true header, since
    // storedRows lays rows out by the header it is given.
    BmpHeader zeroWidth = headerFor(trueColour, 24);
    zeroWidth.width = 0;
    BmpHeader negativeWidth = headerFor(trueColour, 24);
    negativeWidth.width = -13;
    BmpHeader zeroHeight = headerFor(trueColour, 24);
    zeroHeight.height = 0;

    // The length is passed because the data starts with a zero byte, where a plain C string would
    // end.
    const QByteArray end = QByteArray("\0\1", 2);
    const QByteArray runawayRun8 = repeated(QByteArray("\xff\x01", 2), 100) + end;
    // A zero and a count of 255 announce that many literal indices; the 256th byte pads the run to
    // an even length.
    const QByteArray runawayAbsolute8
        = repeated(QByteArray("\0\xff", 2) + QByteArray(256, '\1'), 4) + end;
    // Moves 255 right and 255 up from the first pixel of a 4 by 4 picture, then draws four pixels
    // there.
    const QByteArray delta8 = QByteArray("\0\2\xff\xff\4\1", 6) + end;
    const QByteArray runawayRun4 = repeated(QByteArray("\xff\x12", 2), 100) + end;
    // 255 indices at two a byte fill 128 bytes, already an even number, so no pad byte follows.
    const QByteArray runawayAbsolute4 = QByteArray("\0\xff", 2) + QByteArray(128, '\x12') + end;
    // The index is 0xc8, or 200, against a palette of two colours.
    const QByteArray outOfPalette8 = repeated(QByteArray("\4\xc8", 2), 4) + end;

    BmpHeader rleOn24 = headerFor(trueColour, 24);
    rleOn24.compression = biRle8;

    // coloursUsed follows the shortened palettes, so these headers tell the truth about their
    // length; it is the pixels that point past the end.
    BmpHeader twoOf200 = headerFor(manyColours, 8);
    twoOf200.palette.resize(2);
    BmpHeader oneShort = headerFor(manyColours, 8);
    // Keeps 102 entries, 0 to 101, while the bottom right pixel uses 102.
    oneShort.palette.resize(highestIndex(manyColours));
    const QImage sixteenColours = indexedPicture(13, 7, 16);
    BmpHeader threeOf16 = headerFor(sixteenColours, 4);
    threeOf16.palette.resize(3);
    const QImage twoColours = indexedPicture(13, 7, 2);
    BmpHeader oneOf2 = headerFor(twoColours, 1);
    oneOf2.palette.resize(1);

    BmpHeader tooManyColours = headerFor(manyColours, 8);
    tooManyColours.coloursUsed = 100000;
    BmpHeader sevenBits = headerFor(trueColour, 24);
    sevenBits.bitCount = 7;
    BmpHeader hugeInfo = headerFor(trueColour, 24);
    // Sixteen below 2^32: adding 16 or more to it in 32 bits wraps round to a small number.
    hugeInfo.infoSize = 0xfffffff0;
    BmpHeader fullMasks = headerFor(trueColour, 32);
    fullMasks.compression = biBitfields;
    fullMasks.masks = {0xffffffff, 0xffffffff, 0xffffffff};

    // The cuts fall inside one part each: the truncated pixel data keeps 140 of 280 bytes, three
    // and a half rows, and the truncated palette 100 of its 200 entries.
    return {
        broken("zero bytes", {}),
        broken("header only", whole24.left(pixelOffset24)),
        broken("truncated pixel data",
               whole24.left(pixelOffset24 + (whole24.size() - pixelOffset24) / 2)),
        broken("truncated palette", whole8.left(54 + 4 * 100)),
        broken("truncated run-length data", wholeRle8.left(wholeRle8.size() - 40)),
        broken("pixel data offset past the end", pixelsPastEnd),
        broken("random bytes", randomBytes(4096, 20240601)),
        broken("signature then random bytes", "BM" + randomBytes(4094, 7)),
        broken("wrong signature", bmpFile(wrongSignature, storedRows(trueColour, wrongSignature))),
        broken("100000 by 100000", bmpFile(huge, randomBytes(4096, 1))),
        broken("100000 by 100000 run-length coded", bmpFile(hugeRle, runawayRun8)),
        broken("2147483647 by 2147483647 32-bit, one pixel", bmpFile(widest, QByteArray(4, '\1'))),
        broken("JPEG cut after three bytes", QByteArray("\xff\xd8\xff")),
        broken("JPEG cut to 90 %", cutTo(savedAs(truePicture(40, 30), "JPEG"), 90)),
        broken("PNG cut to 90 %", cutTo(savedAs(trueColour, "PNG"), 90)),
        broken("GIF cut to 50 %", cutTo(gifFile(manyColours), 50)),
        broken("GIF cut to 95 %", cutTo(gifFile(manyColours), 95)),
        broken("X bitmap cut to 50 %", cutTo(savedAs(monoPicture(21, 9), "XBM"), 50)),
        broken("X bitmap cut to 95 %", cutTo(savedAs(monoPicture(21, 9), "XBM"), 95)),
        broken("X pixmap cut to 90 %", cutTo(savedAs(manyColours, "XPM"), 90)),
        broken("zero width", bmpFile(zeroWidth, storedRows(trueColour, headerFor(trueColour, 24)))),
        broken("negative width",
               bmpFile(negativeWidth, storedRows(trueColour, headerFor(trueColour, 24)))),
        broken("zero height",
               bmpFile(zeroHeight, storedRows(trueColour, headerFor(trueColour, 24)))),
        broken("runaway RLE8 run", bmpFile(smallIndexed(8, biRle8), runawayRun8)),
        broken("runaway RLE8 absolute run", bmpFile(smallIndexed(8, biRle8), runawayAbsolute8)),
        broken("RLE8 delta out of the picture", bmpFile(smallIndexed(8, biRle8), delta8)),
        broken("runaway RLE4 run", bmpFile(smallIndexed(4, biRle4), runawayRun4)),
        broken("runaway RLE4 absolute run", bmpFile(smallIndexed(4, biRle4), runawayAbsolute4)),
        broken("RLE8 on a 24-bit picture", bmpFile(rleOn24, rle8Runs(manyColours))),
        broken("8-bit index past the palette",
               bmpFile(twoOf200, storedRows(manyColours, twoOf200))),
        broken("8-bit index one past the palette",
               bmpFile(oneShort, storedRows(manyColours, oneShort))),
        broken("4-bit index past the palette",
               bmpFile(threeOf16, storedRows(sixteenColours, threeOf16))),
        broken("1-bit index past the palette", bmpFile(oneOf2, storedRows(twoColours, oneOf2))),
        broken("RLE8 index past the palette", bmpFile(smallIndexed(8, biRle8, 2), outOfPalette8)),
        broken("100000 colours declared",
               bmpFile(tooManyColours, storedRows(manyColours, tooManyColours))),
        broken("7 bits a pixel",
               bmpFile(sevenBits, storedRows(trueColour, headerFor(trueColour, 24)))),
        broken("info header of 4 GB", bmpFile(hugeInfo, storedRows(trueColour, hugeInfo))),
        broken("overlapping bit fields", bmpFile(fullMasks, storedRows(trueColour, fullMasks))),
    };
}

QList<PictureCase> oddFileCases()
{
    QList<PictureCase> cases;
    for (const OddFile &odd : oddFiles())
        cases.append({odd.name, odd.make, QImage()});
    const QByteArray picture = uncompressed(truePicture(13, 7), 24);
    cases.append({"no read permission",
                  [picture](const QString &path) {
                      // The file must exist before its permissions can change, and a failed write
                      // skips that step. The picture itself is whole, so a reader running as root
                      // can open it, which the true at the end of the case records.
                      return writeFile(path, picture)
                          && QFile::setPermissions(path, QFileDevice::WriteOwner);
                  },
                  QImage(), true});
    return cases;
}

}

QList<PictureCase> pictureCases()
{
    // Each call paints and encodes everything again, and the list holds the three large pictures
    // decoded, about 186 MB, so callers do well to keep one result.
    return brokenCases() + oddFileCases() + validCases();
}

}
