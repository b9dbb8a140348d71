// SPDX-License-Identifier: MIT
#include "files/filenames.h"

#include <QFile>
#include <QTest>

// Takes file names between bytes and QString through files::decodeFileName and
// files::encodeFileName, and checks that no byte is lost even where the bytes are not valid UTF-8.
// One table starts from bytes and goes the full way round; the other starts from UTF-16 text that
// no decoded name holds and checks encoding alone. In its rows a byte from 0x80 up stands in the
// text as the lone surrogate 0xdc00 plus that byte, so 0xdc80 encodes to \x80 and 0xdcff to \xff.
class tst_filenames : public QObject
{
    Q_OBJECT

private slots:
    void comesBackAsTheSameBytes_data();
    void comesBackAsTheSameBytes();
    void encodesTextNoNameHolds_data();
    void encodesTextNoNameHolds();
};

namespace {

// Built from raw code units so that lone surrogates get in unchanged. QString copies them, so the
// list may end with the call.
QString units(std::initializer_list<char16_t> code)
{
    return QString(reinterpret_cast<const QChar *>(code.begin()), qsizetype(code.size()));
}

}

void tst_filenames::comesBackAsTheSameBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // True where the bytes are valid UTF-8, so that Qt's own decoding can serve as the measure.
    QTest::addColumn<bool>("text");

    QTest::newRow("ASCII") << QByteArray("/home/pirrow/media") << true;
    QTest::newRow("UTF-8") << QByteArray("/srv/Bilder f\xc3\xbcr Zo\xc3\xab") << true;
    QTest::newRow("outside the basic plane") << QByteArray("/pics/\xf0\x9f\x90\xa6") << true;
    QTest::newRow("Latin-1") << QByteArray("/home/caf\xe9/media") << false;
    QTest::newRow("no UTF-8 at all") << QByteArray("/tmp/\xff\xfe") << false;
    // The literal is split because b is a hex digit and would otherwise be read into the \xaf
    // escape.
    QTest::newRow("overlong slash") << QByteArray("/a\xc0\xaf" "b") << false;
    QTest::newRow("encoded surrogate") << QByteArray("/a\xed\xa0\x80") << false;
    QTest::newRow("cut sequence") << QByteArray("/a\xe2\x82") << false;
    QTest::newRow("past U+10FFFF") << QByteArray("/a\xf4\x90\x80\x80") << false;
    QTest::newRow("percent and backslash") << QByteArray("/srv/100%25 \\pics\\") << true;
    QTest::newRow("control characters") << QByteArray("/a\x01\x1f\x7f" "b") << true;
    // The ends of the ranges: U+007F, U+0080, U+07FF, U+0800, U+FFFF and U+10FFFF.
    QTest::newRow("each length of UTF-8")
            << QByteArray("/\x7f\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf\xf4\x8f\xbf\xbf") << true;
    QTest::newRow("text, bad bytes and UTF-8 mixed")
            << QByteArray("/caf\xe9/Zo\xc3\xab\x80\xff/\xf0\x9f\x90\xa6\xc3") << false;
    QTest::newRow("only bad bytes") << QByteArray("\x80\xbf\xc0\xff") << false;
}

// What a name typed or pasted may hold, though no name read from the system does.
void tst_filenames::encodesTextNoNameHolds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("lone high surrogate") << units({'/', 'a', 0xd800, 'b'}) << QByteArray("/a?b");
    QTest::newRow("lone low surrogate below the bytes") << units({'/', 0xdc7f}) << QByteArray("/?");
    QTest::newRow("lone low surrogate above the bytes") << units({'/', 0xdd00}) << QByteArray("/?");
    // These two units form a valid pair, U+1F480, so they must come out as its four bytes and not
    // as a question mark and \x80.
    QTest::newRow("high surrogate before a byte")
            << units({'/', 0xd83d, 0xdc80}) << QByteArray("/\xf0\x9f\x92\x80");
    QTest::newRow("two high surrogates") << units({0xd800, 0xd800}) << QByteArray("??");
    QTest::newRow("byte between surrogates") << units({0xdcff, 0xdd00, 0xdc80}) << QByteArray("\xff?\x80");
    QTest::newRow("byte order mark and non-characters")
            << units({0xfeff, 0xfffe, 0xffff}) << QByteArray("\xef\xbb\xbf\xef\xbf\xbe\xef\xbf\xbf");
}

void tst_filenames::encodesTextNoNameHolds()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QCOMPARE(files::encodeFileName(name), bytes);
}

void tst_filenames::comesBackAsTheSameBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, text);
    const QString name = files::decodeFileName(bytes);
    QCOMPARE(files::encodeFileName(name), bytes);
    // A replacement character would make different bad bytes look alike, and the way back would be
    // lost.
    if (text)
        QCOMPARE(name, QFile::decodeName(bytes));
    else
        QVERIFY(!name.contains(QChar::ReplacementCharacter));
}

QTEST_MAIN(tst_filenames)
#include "tst_filenames.moc"
