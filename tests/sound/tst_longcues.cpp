// SPDX-License-Identifier: MIT
#include "files.h"
#include "hearing.h"
#include "sinkrecording.h"
#include "wavfile.h"

#include "platform/linux/soundplayer/soundplayer.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

// A cue as a user brings it: made by sox, at half of full scale.
MakeFile soxTone(const char *encoding, int frequency, int seconds)
{
    return [=](const QString &path) {
        QProcess sox;
        sox.start(QStringLiteral("sox"),
                  {"-n", "-r", "44100", "-c", "1", "-e", encoding, path, "synth",
                   QString::number(seconds), "sine", QString::number(frequency), "vol", "0.5"});
        return sox.waitForFinished(60000) && sox.exitCode() == 0;
    };
}

// 8 kHz, with a sampler chunk that loops its first second for ever.
MakeFile loopingTone(int frequency, int seconds)
{
    return [=](const QString &path) {
        const wav::Format narrow{wav::pcm, 1, 8000, 16};
        return writeFile(path, wav::file(narrow,
                                         wav::tone(narrow, frequency, frequency * seconds, hearing::loud),
                                         {wav::samplerLoop(0, 7999, 0)}));
    };
}

}

// A cue plays the same whatever its length: a short one is written to the server whole, a
// long one streamed from its file, and both must sound as the file does, once, at the sink.
// The longer cues here are just over what is written whole; they play in real time.
class tst_longcues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void playsOnceAsTheFileSounds_data();
    void playsOnceAsTheFileSounds();

private:
    QTemporaryDir dir;
    std::unique_ptr<SinkRecording> sink;
    std::unique_ptr<platform::SoundPlayer> player;
};

void tst_longcues::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY2(!QStandardPaths::findExecutable("sox").isEmpty(),
             "sox makes the test's cues (tools/install-deps.sh test)");
    sink = std::make_unique<SinkRecording>(dir.path());
    QVERIFY(sink->start());
}

void tst_longcues::cleanup()
{
    if (player) {
        // Ends whatever still plays.
        player->play(dir.filePath("nothing.wav"));
        QTRY_VERIFY_WITH_TIMEOUT(!player->isDeviceOpen(), 20000);
    }
    player.reset();
    QFile::remove(dir.filePath("cue.wav"));
}

void tst_longcues::playsOnceAsTheFileSounds_data()
{
    QTest::addColumn<MakeFile>("make");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("seconds");
    // Converted, 20 s are written whole; 26 s are more than the server buffers.
    QTest::newRow("MS ADPCM, 20 s") << soxTone("ms-adpcm", 441, 20) << 441 << 20;
    QTest::newRow("MS ADPCM, 26 s") << soxTone("ms-adpcm", 441, 26) << 441 << 26;
    QTest::newRow("IMA ADPCM, 26 s") << soxTone("ima-adpcm", 441, 26) << 441 << 26;
    QTest::newRow("looped first second, 10 s") << loopingTone(400, 10) << 400 << 10;
    QTest::newRow("looped first second, 26 s") << loopingTone(400, 26) << 400 << 26;
}

void tst_longcues::playsOnceAsTheFileSounds()
{
    QFETCH(MakeFile, make);
    QFETCH(int, frequency);
    QFETCH(int, seconds);
    const QString path = dir.filePath("cue.wav");
    QVERIFY(make(path));

    QVERIFY(sink->restart());
    player = std::make_unique<platform::SoundPlayer>(300ms);
    // Played once, the cue is over, and the device closed, soon after its length.
    const int closes = player->deviceCloses();
    player->play(path);
    QTRY_VERIFY_WITH_TIMEOUT(player->deviceCloses() > closes, seconds * 1000 + 20000);
    const QByteArray recorded = sink->recorded();
    const QList<hearing::Stretch> heard = hearing::listen(recorded);
    QCOMPARE(hearing::levels(heard), "l");
    // Streamed, it is read ahead of the sink by what the server buffers.
    QCOMPARE(hearing::longestSilenceWithin(recorded), 0);
    // Once more round a loop would be a whole second more; a cue whose last moments are
    // lost ends early. Either way it would not last as long as its file, to 10 ms.
    const double sounding = double(hearing::span(heard, 'l')) / SinkRecording::rate;
    QVERIFY2(qAbs(sounding - seconds) < 0.01, qPrintable(QStringLiteral("sounded %1 s").arg(sounding, 0, 'f', 4)));
    const int cycles = hearing::cycles(heard, 'l');
    QVERIFY2(qAbs(cycles - frequency * seconds) <= frequency * seconds / 200,
             qPrintable(QString::number(cycles)));
}

QTEST_GUILESS_MAIN(tst_longcues)
#include "tst_longcues.moc"
