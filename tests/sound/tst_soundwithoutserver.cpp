// SPDX-License-Identifier: MIT
#include "files.h"
#include "hearing.h"
#include "playout.h"
#include "wavfile.h"

#include "platform/linux/soundplayer/soundplayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

// Where no sound server answers, as on a system with ALSA alone, the player plays through
// SDL_mixer's device, which SDL opens on what there is. Here that is SDL's disk driver,
// which writes what it would play to a file in the format the player asks for (16-bit
// stereo samples), in place of a sound card.
class tst_soundwithoutserver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cueIsHeardWhole_data();
    void cueIsHeardWhole();
    void secondCueCutsTheFirst();

private:
    QString writeCue(const QString &name, const QByteArray &bytes);
    QList<hearing::Stretch> heard();

    QTemporaryDir dir;
    std::unique_ptr<platform::SoundPlayer> player;
};

namespace {

// 0.3 s loud and 2 s quiet, both at 44.1 kHz as the device.
constexpr int loudFrequency = 735;
constexpr int loudCycles = 220;
constexpr int quietFrequency = 441;
constexpr int quietCycles = 882;

QByteArray cue(int frequency, int cycles, double amplitude)
{
    const wav::Format plain;
    return wav::file(plain, wav::tone(plain, frequency, cycles, amplitude));
}

}

void tst_soundwithoutserver::initTestCase()
{
    QVERIFY(dir.isValid());
    qputenv("PULSE_SERVER", QFile::encodeName("unix:" + dir.filePath("nobody-listens")));
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(dir.filePath("device.raw")));
}

void tst_soundwithoutserver::init()
{
    player = std::make_unique<platform::SoundPlayer>(300ms);
}

void tst_soundwithoutserver::cleanup()
{
    // The next player opens the device afresh only once this one has let it go.
    QTRY_VERIFY(!player->isDeviceOpen());
    player.reset();
}

QString tst_soundwithoutserver::writeCue(const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    return writeFile(path, bytes) ? path : QString();
}

QList<hearing::Stretch> tst_soundwithoutserver::heard()
{
    QFile device(dir.filePath("device.raw"));
    return device.open(QIODevice::ReadOnly) ? hearing::listen(device.readAll())
                                            : QList<hearing::Stretch>();
}

void tst_soundwithoutserver::cueIsHeardWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain folder") << "media/pirrow.wav";
    QTest::newRow("non-ASCII folder") << "médias ünd 音/pirrow.wav";
}

void tst_soundwithoutserver::cueIsHeardWhole()
{
    QFETCH(QString, name);
    QVERIFY(playOut(*player, writeCue(name, cue(loudFrequency, loudCycles, hearing::loud))));
    const QList<hearing::Stretch> output = heard();
    QCOMPARE(hearing::levels(output), "l");
    QVERIFY(qAbs(hearing::cycles(output, 'l') - loudCycles) <= 1);
}

void tst_soundwithoutserver::secondCueCutsTheFirst()
{
    const QString quiet = writeCue("quiet.wav", cue(quietFrequency, quietCycles, hearing::quiet));
    const QString loud = writeCue("loud.wav", cue(loudFrequency, loudCycles, hearing::loud));
    QVERIFY(startPlaying(*player, quiet));
    QVERIFY(playOut(*player, loud));
    const QList<hearing::Stretch> output = heard();
    QCOMPARE(hearing::levels(output), "ql");
    QVERIFY(hearing::cycles(output, 'q') < quietCycles / 2);
    QVERIFY(qAbs(hearing::cycles(output, 'l') - loudCycles) <= 3);
}

QTEST_GUILESS_MAIN(tst_soundwithoutserver)
#include "tst_soundwithoutserver.moc"
