// SPDX-License-Identifier: MIT
#include "corpus/cuecases.h"
#include "files.h"
#include "wavfile.h"

#include "platform/sound.h"
#include "platform/windows/cuecheck.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// The tone as the program's own cues are: 16-bit mono PCM at 44.1 kHz.
QByteArray plainCue()
{
    const wav::Format plain;
    return wav::file(plain, wav::tone(plain, corpus::toneFrequency, corpus::toneCycles, 0.5));
}

// The plain cue with one field of its header overwritten: the fmt chunk's length at 16,
// its channels at 22, its frames a second at 24, its bytes a frame at 32.
template<typename Field> QByteArray withField(qsizetype at, Field value)
{
    QByteArray bytes = plainCue();
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

MakeFile file(const QByteArray &bytes)
{
    return [bytes](const QString &path) { return writeFile(path, bytes); };
}

// Headers that winmm divides by, allocates from or hands on to the sound driver as they are.
QList<corpus::CueCase> lyingHeaders()
{
    return {
        {"zero bytes a frame", file(withField<quint16>(32, 0))},
        {"zero channels", file(withField<quint16>(22, 0))},
        {"fmt chunk of 0xFFFFFFF0 bytes", file(withField<quint32>(16, 0xfffffff0u))},
        {"0xFFFFFFFF frames a second", file(withField<quint32>(24, 0xffffffffu))},
        // As a writer that streams leaves it, never coming back to say how long.
        {"data of 0xFFFFFFFF bytes", file(wav::declaringDataLength(plainCue(), 0xffffffffu))},
    };
}

}

// The cue check that stands before winmm, and winmm playing whatever a media folder holds.
class tst_windowscues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void checkPassesOnlySoundCues_data();
    void checkPassesOnlySoundCues();
    void anyCueLeavesTheProgramGoing_data();
    void anyCueLeavesTheProgramGoing();

private:
    QString put(const corpus::CueCase &cue);

    QTemporaryDir dir;
    int written = 0;
};

void tst_windowscues::initTestCase()
{
    QVERIFY(dir.isValid());
}

QString tst_windowscues::put(const corpus::CueCase &cue)
{
    const QString path = dir.filePath(QStringLiteral("cue%1.wav").arg(++written));
    return cue.make(path) ? path : QString();
}

void tst_windowscues::checkPassesOnlySoundCues_data()
{
    QTest::addColumn<MakeFile>("make");
    QTest::addColumn<bool>("passes");
    for (const corpus::CueCase &cue : lyingHeaders())
        QTest::newRow(cue.name) << cue.make << false;
    for (const corpus::CueCase &cue : corpus::cueCases(0.5)) {
        if (cue.playable)
            QTest::newRow(cue.name) << cue.make << true;
    }
}

void tst_windowscues::checkPassesOnlySoundCues()
{
    QFETCH(MakeFile, make);
    QFETCH(bool, passes);
    const QString path = put({"", make});
    QVERIFY(!path.isEmpty());
    const std::optional<QByteArray> cue = platform::readCheckedCue(path);
    QCOMPARE(cue.has_value(), passes);
    if (passes) {
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(*cue, written.readAll());
    }
}

void tst_windowscues::anyCueLeavesTheProgramGoing_data()
{
    QTest::addColumn<MakeFile>("make");
    for (const corpus::CueCase &cue : lyingHeaders() + corpus::cueCases(0.5))
        QTest::newRow(cue.name) << cue.make;
}

// Each cue, then a sound one over it: a cue that winmm chokes on ends the process or
// keeps the next one from starting, and the function's time runs out.
void tst_windowscues::anyCueLeavesTheProgramGoing()
{
    QFETCH(MakeFile, make);
    const QString path = put({"", make});
    const QString sound = put({"", file(plainCue())});
    QVERIFY(!sound.isEmpty());
    platform::playSound(path);
    // The time that winmm's own thread takes to open the cue and the device.
    QTest::qWait(150);
    platform::playSound(sound);
    QTest::qWait(50);
}

QTEST_MAIN(tst_windowscues)
#include "tst_windowscues.moc"
