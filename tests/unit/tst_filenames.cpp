#include "platform/filenames.h"

#include <QFile>
#include <QTest>

class tst_filenames : public QObject
{
    Q_OBJECT

private slots:
    void comesBackAsTheSameBytes_data();
    void comesBackAsTheSameBytes();
};

void tst_filenames::comesBackAsTheSameBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("text");

    QTest::newRow("ASCII") << QByteArray("/home/pirrow/media") << true;
    QTest::newRow("UTF-8") << QByteArray("/srv/Bilder f\xc3\xbcr Zo\xc3\xab") << true;
    QTest::newRow("outside the basic plane") << QByteArray("/pics/\xf0\x9f\x90\xa6") << true;
    QTest::newRow("Latin-1") << QByteArray("/home/caf\xe9/media") << false;
    QTest::newRow("no UTF-8 at all") << QByteArray("/tmp/\xff\xfe") << false;
    QTest::newRow("overlong slash") << QByteArray("/a\xc0\xaf" "b") << false;
    QTest::newRow("encoded surrogate") << QByteArray("/a\xed\xa0\x80") << false;
    QTest::newRow("cut sequence") << QByteArray("/a\xe2\x82") << false;
    QTest::newRow("past U+10FFFF") << QByteArray("/a\xf4\x90\x80\x80") << false;
}

void tst_filenames::comesBackAsTheSameBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, text);
    const QString name = platform::decodeFileName(bytes);
    QCOMPARE(platform::encodeFileName(name), bytes);
    if (text)
        QCOMPARE(name, QFile::decodeName(bytes));
    else
        QVERIFY(!name.contains(QChar::ReplacementCharacter));
}

QTEST_MAIN(tst_filenames)
#include "tst_filenames.moc"
