/*
 * Plays cues through the player into SDL's disk driver and judges the raw file left behind by
 * loudness and cycle count. A cue goes from toneSamples through writeCue to play, and heard reads
 * the output back as stretches of loud or quiet. The temporary folder and the device file are
 * shared by all tests, while each test gets its own player. The output may be read only after
 * waitForClose, and each opening of the device starts the file afresh.
 */
#include "hearing.h"
#include "wavfixture.h"

#include "platform/linux/sdlsound/soundplayer.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

using namespace std::chrono_literals;

// SDL's disk driver writes what it would play to a file, in the format the player asks
// for (16-bit samples); no sound server is involved.
class SoundDiskTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cueIsHeardWhole_data();
    void cueIsHeardWhole();
    void secondCueCutsTheFirst();
    void brokenCueIsSilent_data();
    void brokenCueIsSilent();

private:
    QString writeCue(const QString &name, const QByteArray &bytes);
    bool waitForClose();
    QList<hearing::Stretch> heard();

    // Declared before player, so that it is destroyed after it and the folder outlives a player
    // that a failed test left behind.
    QTemporaryDir dir;
    std::unique_ptr<platform::SoundPlayer> player;
};

namespace {

// 0.3 s loud and 2 s quiet, both at 44.1 kHz as the device.
constexpr int loudFrequency = 735;
// 44100 / 735 is 60 samples a cycle, so 220 cycles make 13200 samples.
constexpr int loudCycles = 220;
constexpr int quietFrequency = 441;
// 100 samples a cycle, 88200 in all: long enough to be cut well before its end.
constexpr int quietCycles = 882;

QByteArray loudCue()
{
    return wavfixture::wav(wavfixture::toneSamples(loudFrequency, loudCycles, hearing::loud));
}

QByteArray quietCue()
{
    return wavfixture::wav(wavfixture::toneSamples(quietFrequency, quietCycles, hearing::quiet));
}

}

void SoundDiskTest::initTestCase()
{
    QVERIFY(dir.isValid());
    qputenv("SDL_AUDIODRIVER", "disk");
    // Both variables must be set before the first player opens a device.
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(dir.filePath("device.raw")));
}

void SoundDiskTest::init()
{
    player = std::make_unique<platform::SoundPlayer>(300ms);
}

void SoundDiskTest::cleanup()
{
    // The next player opens the device afresh only once this one has let it go.
    QTRY_VERIFY(!player->isDeviceOpen());
    player.reset();
}

QString SoundDiskTest::writeCue(const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    // The name may hold folders, as "media/pirrow.wav" does, and these must exist before the
    // write.
    QDir().mkpath(QFileInfo(path).path());
    return wavfixture::write(path, bytes) ? path : QString();
}

// The disk driver's file is complete once the device has closed.
bool SoundDiskTest::waitForClose()
{
    // Waiting for the opening first keeps the closed state just after play from passing as the
    // end. When the device is open already, the first wait returns at once.
    return QTest::qWaitFor([&] { return player->isDeviceOpen(); }, 10000)
            && QTest::qWaitFor([&] { return !player->isDeviceOpen(); }, 10000);
}

QList<hearing::Stretch> SoundDiskTest::heard()
{
    QFile device(dir.filePath("device.raw"));
    return device.open(QIODevice::ReadOnly) ? hearing::listen(device.readAll())
                                            : QList<hearing::Stretch>();
}

void SoundDiskTest::cueIsHeardWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain folder") << "media/pirrow.wav";
    QTest::newRow("non-ASCII folder") << "médias ünd 音/pirrow.wav";
}

void SoundDiskTest::cueIsHeardWhole()
{
    QFETCH(QString, name);
    player->play(writeCue(name, loudCue()));

    QVERIFY(waitForClose());
    const QList<hearing::Stretch> output = heard();
    QCOMPARE(hearing::levels(output), "l");
    QVERIFY(qAbs(hearing::cycles(output, 'l') - loudCycles) <= 1);
}

void SoundDiskTest::secondCueCutsTheFirst()
{
    const QString quiet = writeCue("quiet.wav", quietCue());
    const QString loud = writeCue("loud.wav", loudCue());
    player->play(quiet);
    QTRY_VERIFY_WITH_TIMEOUT(player->isDeviceOpen(), 10000);
    // Lets about 132 quiet cycles (0.3 s at 441 Hz) sound before the cut; the check below allows
    // fewer than 441, which is one second.
    QTest::qWait(300);
    player->play(loud);

    QVERIFY(waitForClose());
    const QList<hearing::Stretch> output = heard();
    QCOMPARE(hearing::levels(output), "ql");
    QVERIFY(hearing::cycles(output, 'q') < quietCycles / 2);
    QVERIFY(qAbs(hearing::cycles(output, 'l') - loudCycles) <= 3);
}

void SoundDiskTest::brokenCueIsSilent_data()
{
    const QByteArray samples = wavfixture::toneSamples(loudFrequency, loudCycles, hearing::loud);
    const QByteArray header = wavfixture::wav({}, 0);
    QByteArray noise(64 * 1024, Qt::Uninitialized);
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);

    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << QByteArray() << "missing";
    QTest::newRow("zero bytes") << QByteArray() << "file";
    QTest::newRow("header only") << header << "file";
    QTest::newRow("cut in the header") << header.left(30) << "file";
    // Takes 13200 of the 26400 sample bytes off the end and leaves the header as it was built.
    QTest::newRow("cut in the samples") << wavfixture::wav(samples).chopped(samples.size() / 2)
                                        << "file";
    QTest::newRow("huge declared length") << wavfixture::wav(samples, 0x7ffffff0u) << "file";
    QTest::newRow("random bytes") << noise << "file";
    QTest::newRow("FIFO") << QByteArray() << "fifo";
    QTest::newRow("folder") << QByteArray() << "folder";
}

void SoundDiskTest::brokenCueIsSilent()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, kind);
    const QString broken = dir.filePath("broken.wav");
    // Rows share this path. The first call removes a file or FIFO left by the row before, the
    // second a folder; "missing" then needs nothing more.
    QFile::remove(broken);
    QDir(broken).removeRecursively();
    if (kind == "file")
        QVERIFY(wavfixture::write(broken, bytes));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(broken).constData(), 0600), 0);
    else if (kind == "folder")
        QVERIFY(QDir().mkpath(broken));

    // Played over a cue, so that it shows in the output: the cue stops, and nothing follows.
    player->play(writeCue("quiet.wav", quietCue()));
    QTRY_VERIFY_WITH_TIMEOUT(player->isDeviceOpen(), 10000);
    QTest::qWait(200);
    player->play(broken);
    QVERIFY(waitForClose());
    const QList<hearing::Stretch> output = heard();
    // The cut and overlong rows hold loud samples, so an "l" here would mean that some of them
    // were played.
    QCOMPARE(hearing::levels(output), "q");
    QVERIFY(hearing::cycles(output, 'q') < quietCycles / 2);

    // The player is not stuck on it.
    player->play(writeCue("loud.wav", loudCue()));
    QVERIFY(waitForClose());
    QCOMPARE(hearing::levels(heard()), "l");
}

QTEST_GUILESS_MAIN(SoundDiskTest)
#include "tst_sounddisk.moc"
