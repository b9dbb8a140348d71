// SPDX-License-Identifier: MIT
#include "files/filenames.h"

#include <algorithm>

namespace files {
namespace {

constexpr char16_t escapedByte = 0xdc00;

// The bounds test comes first, so a sequence cut off by the end of the name is refused without
// reading past it. The default range is that of an ordinary continuation byte; some leads narrow
// it for the second byte.
bool continuation(const uchar *at, const uchar *end, uchar lowest = 0x80, uchar highest = 0xbf)
{
    return at < end && *at >= lowest && *at <= highest;
}

// The length of the UTF-8 sequence at at, or 0 where none begins: no overlong forms,
// no surrogates, nothing past U+10FFFF.
int sequenceLength(const uchar *at, const uchar *end)
{
    // Reads without a test, so the caller must have at before end.
    const uchar lead = *at;
    if (lead < 0x80)
        return 1;
    // 0xc0 and 0xc1 are left out: they could only begin overlong forms of ASCII.
    if (lead >= 0xc2 && lead <= 0xdf)
        return continuation(at + 1, end) ? 2 : 0;
    if (lead >= 0xe0 && lead <= 0xef) {
        const uchar lowest = lead == 0xe0 ? 0xa0 : 0x80;
        const uchar highest = lead == 0xed ? 0x9f : 0xbf;
        return continuation(at + 1, end, lowest, highest) && continuation(at + 2, end) ? 3 : 0;
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        // After 0xf0 a second byte below 0x90 is overlong; after 0xf4 one above 0x8f passes
        // U+10FFFF.
        const uchar lowest = lead == 0xf0 ? 0x90 : 0x80;
        const uchar highest = lead == 0xf4 ? 0x8f : 0xbf;
        return continuation(at + 1, end, lowest, highest) && continuation(at + 2, end)
                       && continuation(at + 3, end)
                   ? 4
                   : 0;
    }
    return 0;
}

}

QString decodeFileName(const QByteArray &bytes)
{
    const auto *at = reinterpret_cast<const uchar *>(bytes.constData());
    const auto *end = at + bytes.size();
    QString name;
    // Enough for any name, since no sequence gives more UTF-16 units than it has bytes: four bytes
    // make two units.
    name.reserve(bytes.size());
    while (at < end) {
        const int length = sequenceLength(at, end);
        // Only the one byte is escaped and reading resumes at the next, so a broken sequence
        // doesn't swallow what follows: e2 82 41 gives U+DCE2, U+DC82 and "A".
        if (length == 0) {
            name += QChar(char16_t(escapedByte + *at));
            ++at;
            continue;
        }
        name += QString::fromUtf8(reinterpret_cast<const char *>(at), length);
        at += length;
    }
    return name;
}

QString readableFileName(const QString &name)
{
    const auto escaped = [](QChar unit) {
        return unit.unicode() >= escapedByte + 0x80 && unit.unicode() <= escapedByte + 0xff;
    };
    if (std::none_of(name.begin(), name.end(), escaped))
        return name;
    QString readable = name;
    std::replace_if(readable.begin(), readable.end(), escaped, QChar(QChar::ReplacementCharacter));
    return readable;
}

QByteArray encodeFileName(const QString &name)
{
    const QStringView units(name);
    QByteArray bytes;
    qsizetype i = 0;
    while (i < units.size()) {
        // Between surrogates a name converts as a whole just as each character would
        // alone, and most names hold none: a frame's path, every tick.
        qsizetype text = i;
        while (text < units.size() && !units[text].isSurrogate())
            ++text;
        if (text == units.size() && i == 0)
            return name.toUtf8();
        if (text > i) {
            bytes += units.sliced(i, text - i).toUtf8();
            i = text;
            continue;
        }
        const char16_t unit = units[i].unicode();
        // The low half of a proper pair never gets here, as the step below takes both halves at
        // once; a unit in this range therefore stands alone and goes back to its byte, U+DCE9 to
        // 0xe9.
        if (unit >= escapedByte + 0x80 && unit <= escapedByte + 0xff) {
            bytes += char(unit - escapedByte);
            ++i;
            continue;
        }
        // A pair must be converted together, since neither half has a UTF-8 form of its own.
        const qsizetype length
            = QChar::isHighSurrogate(unit) && i + 1 < units.size() && units[i + 1].isLowSurrogate() ? 2 : 1;
        bytes += units.sliced(i, length).toUtf8();
        i += length;
    }
    return bytes;
}

}
