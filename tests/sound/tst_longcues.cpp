// SPDX-License-Identifier: MIT
#include "files.h"
#include "hearing.h"
#include "wavfile.h"

#include "platform/linux/sdlsound/soundplayer.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <memory>

using namespace std::chrono_literals;

namespace {

constexpr int outputRate = 44100;
constexpr int outputFrameBytes = 4; // 16-bit stereo

// Where the first sound lies in what the device has written so far, in bytes; -1 while
// there is none. Reads on from where it last stopped.
qint64 firstSound(QFile &device)
{
    while (true) {
        const qint64 at = device.pos();
        const QByteArray block = device.read(1 << 16);
        if (block.size() < 2)
            return -1;
        const auto *samples = reinterpret_cast<const qint16 *>(block.constData());
        for (qsizetype i = 0; i < block.size() / 2; ++i) {
            if (std::abs(int(samples[i])) > 1000)
                return at + 2 * i;
        }
        // An odd byte waits for its other half.
        device.seek(at + (block.size() & ~1));
    }
}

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

// A cue plays the same whatever its length: a short one is loaded whole, a long one streamed
// from its file, and both must sound as the file does. SDL's disk driver writes what it plays
// to a file, here with a millisecond's pause a mixing period, ten times as fast as a device
// would take it, so that a minute and a half of cue plays in a few seconds.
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
    std::unique_ptr<platform::SoundPlayer> player;
};

void tst_longcues::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY2(!QStandardPaths::findExecutable("sox").isEmpty(),
             "sox makes the test's cues (tools/install-deps.sh test)");
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(dir.filePath("device.raw")));
    qputenv("SDL_DISKAUDIODELAY", "1");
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
    QTest::newRow("MS ADPCM, 90 s") << soxTone("ms-adpcm", 441, 90) << 441 << 90;
    QTest::newRow("MS ADPCM, 96 s") << soxTone("ms-adpcm", 441, 96) << 441 << 96;
    QTest::newRow("IMA ADPCM, 96 s") << soxTone("ima-adpcm", 441, 96) << 441 << 96;
    QTest::newRow("looped first second, 10 s") << loopingTone(400, 10) << 400 << 10;
    QTest::newRow("looped first second, 100 s") << loopingTone(400, 100) << 400 << 100;
}

void tst_longcues::playsOnceAsTheFileSounds()
{
    QFETCH(MakeFile, make);
    QFETCH(int, frequency);
    QFETCH(int, seconds);
    const QString path = dir.filePath("cue.wav");
    QVERIFY(make(path));

    player = std::make_unique<platform::SoundPlayer>(300ms);
    player->play(path);
    QTRY_VERIFY_WITH_TIMEOUT(player->isDeviceOpen(), 10000);
    QFile device(dir.filePath("device.raw"));
    QVERIFY(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    // The device plays silence while the cue loads, then the cue and a fifth as long again:
    // at the device's own pace, no longer than the cue.
    qint64 onset = -1;
    const auto heardYet = [&] {
        if (onset < 0)
            onset = firstSound(device);
        return onset >= 0;
    };
    QTRY_VERIFY_WITH_TIMEOUT(heardYet(), 20000);
    const qint64 enough = onset + qint64(seconds) * outputRate * outputFrameBytes * 6 / 5;
    QTRY_VERIFY_WITH_TIMEOUT(device.size() >= enough, seconds * 1000 + 20000);

    QVERIFY(device.seek(0));
    const QList<hearing::Stretch> heard = hearing::listen(device.read(enough));
    QCOMPARE(hearing::levels(heard), "l");
    // Streamed at another rate than the device's, SDL_mixer leaves out the last few
    // hundredths of a second; once more round a loop would be a whole second more.
    const double sounding = double(hearing::span(heard, 'l')) / 2 / outputRate;
    QVERIFY2(qAbs(sounding - seconds) < 0.1, qPrintable(QString::number(sounding)));
    const int cycles = hearing::cycles(heard, 'l');
    QVERIFY2(qAbs(cycles - frequency * seconds) <= frequency * seconds / 200,
             qPrintable(QString::number(cycles)));
}

QTEST_GUILESS_MAIN(tst_longcues)
#include "tst_longcues.moc"
