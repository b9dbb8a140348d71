// SPDX-License-Identifier: MIT
#include "files.h"
#include "hearing.h"
#include "playout.h"
#include "sinkrecording.h"
#include "wavfile.h"

#include "platform/linux/soundplayer/soundplayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <csignal>

using namespace std::chrono_literals;

// The way the program plays on a desktop: through a PulseAudio server (PipeWire serves the
// same protocol), here one of the test's own with a null sink whose monitor is recorded.
class tst_soundpulse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void cueIsHeardWholeUnderTheProgramsName_data();
    void cueIsHeardWholeUnderTheProgramsName();
    void cuePlaysWithoutDropouts();
    void secondCueCutsTheFirst();
    void preparedDeviceClosesAfterItsCue_data();
    void preparedDeviceClosesAfterItsCue();
    void cuesLeaveNoFileOpen();
    void firstCueAfterTheServerCameBackIsHeard();

private:
    QString writeCue(const QString &name, const QByteArray &bytes);
    QList<hearing::Stretch> heard();

    QTemporaryDir dir;
    std::unique_ptr<SinkRecording> sink;
    std::unique_ptr<platform::SoundPlayer> player;
};

namespace {

constexpr int rate = SinkRecording::rate;
constexpr int loudFrequency = 735;
constexpr int loudCycles = 441; // 0.6 s
constexpr int quietFrequency = 441;
constexpr int quietCycles = 882; // 2 s

QByteArray cue(const QByteArray &leadIn, int frequency, int cycles, double amplitude)
{
    const wav::Format plain;
    return wav::file(plain, leadIn + wav::tone(plain, frequency, cycles, amplitude));
}

// A cue starts over what the sink had mixed ahead, which its monitor has sent on already
// and cannot take back, so the monitor may miss a millisecond or so of its start; a
// little silence keeps that out of the count.
const QByteArray leadIn(2 * (rate / 40), '\0');

// The cue at level was played once and to its end: the sink spent its whole length on it,
// and of its cycles all but what dropouts took were heard. A dropout that leaves no
// silence behind joins two cycles, and may add a crossing where they meet.
void verifyWhole(const QList<hearing::Stretch> &recorded, char level, int frequency, int cycles)
{
    const qsizetype length = qsizetype(cycles) * rate / frequency;
    const qsizetype oneCycle = rate / frequency;
    const qsizetype span = hearing::span(recorded, level);
    QVERIFY2(span >= length - oneCycle,
             qPrintable(QStringLiteral("played for %1 of its %2 samples").arg(span).arg(length)));
    const int heard = hearing::cycles(recorded, level);
    QVERIFY2(heard <= cycles * 21 / 20 && heard >= cycles * 3 / 4,
             qPrintable(QStringLiteral("%1 of its %2 cycles heard").arg(heard).arg(cycles)));
}

}

void tst_soundpulse::initTestCase()
{
    QVERIFY(dir.isValid());
    sink = std::make_unique<SinkRecording>(dir.path());
    QVERIFY(sink->start());
    // What SDL would play on, were the player to fall back on it.
    qputenv("SDL_AUDIODRIVER", "pulseaudio");
}

void tst_soundpulse::cleanupTestCase()
{
    sink.reset();
}

void tst_soundpulse::init()
{
    QVERIFY(sink->restart());
    player = std::make_unique<platform::SoundPlayer>(300ms);
}

void tst_soundpulse::cleanup()
{
    QTRY_VERIFY(!player->isDeviceOpen());
    player.reset();
}

QString tst_soundpulse::writeCue(const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    return writeFile(path, bytes) ? path : QString();
}

QList<hearing::Stretch> tst_soundpulse::heard()
{
    return hearing::listen(sink->recorded());
}

void tst_soundpulse::cueIsHeardWholeUnderTheProgramsName_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain folder") << "media/pirrow.wav";
    QTest::newRow("non-ASCII folder") << "médias ünd 音/pirrow.wav";
}

void tst_soundpulse::cueIsHeardWholeUnderTheProgramsName()
{
    QFETCH(QString, name);
    const int closes = player->deviceCloses();
    player->play(writeCue(name, cue(leadIn, loudFrequency, loudCycles, hearing::loud)));
    QTRY_VERIFY_WITH_TIMEOUT(player->isDeviceOpen(), 10000);

    QProcess pactl;
    pactl.start("pactl", {"--server=" + sink->server().address(), "list", "sink-inputs"});
    QVERIFY(pactl.waitForFinished());
    const QByteArray streams = pactl.readAllStandardOutput();
    QVERIFY2(streams.contains("application.name = \"Dornavey Animation\""), streams);
    QVERIFY2(streams.contains("media.name = \"Dornavey Animation\""), streams);

    QTRY_VERIFY_WITH_TIMEOUT(player->deviceCloses() > closes, 20000);
    const QList<hearing::Stretch> recorded = heard();
    QCOMPARE(hearing::levels(recorded), "l");
    verifyWhole(recorded, 'l', loudFrequency, loudCycles);
}

// However busy the machine, the whole cue is with the server from the tick on, so the sink
// never runs out of it: what it plays has no silence that the file does not have.
void tst_soundpulse::cuePlaysWithoutDropouts()
{
    QVERIFY(playOut(*player, writeCue("long.wav", cue(leadIn, quietFrequency, quietCycles * 2, hearing::quiet))));
    const QByteArray recorded = sink->recorded();
    QCOMPARE(hearing::levels(hearing::listen(recorded)), "q");
    QCOMPARE(hearing::longestSilenceWithin(recorded), 0);
}

void tst_soundpulse::secondCueCutsTheFirst()
{
    const QString quiet = writeCue("quiet.wav", cue({}, quietFrequency, quietCycles, hearing::quiet));
    const QString loud = writeCue("loud.wav", cue(leadIn, loudFrequency, loudCycles, hearing::loud));
    QVERIFY(startPlaying(*player, quiet));
    QVERIFY(playOut(*player, loud));
    const QList<hearing::Stretch> recorded = heard();
    QCOMPARE(hearing::levels(recorded), "ql");
    QVERIFY(hearing::cycles(recorded, 'q') < quietCycles / 2);
    verifyWhole(recorded, 'l', loudFrequency, loudCycles);
}

void tst_soundpulse::preparedDeviceClosesAfterItsCue_data()
{
    QTest::addColumn<bool>("cueFollows");
    QTest::addColumn<QByteArray>("levels");
    QTest::newRow("a cue follows") << true << QByteArray("l");
    QTest::newRow("no cue follows") << false << QByteArray();
}

void tst_soundpulse::preparedDeviceClosesAfterItsCue()
{
    QFETCH(bool, cueFollows);
    QFETCH(QByteArray, levels);
    const QString loud = writeCue("loud.wav", cue(leadIn, loudFrequency, loudCycles, hearing::loud));
    player->prepare();
    QTRY_VERIFY_WITH_TIMEOUT(player->isDeviceOpen(), 10000);
    if (cueFollows)
        player->play(loud);

    QTRY_VERIFY_WITH_TIMEOUT(!player->isDeviceOpen(), 10000);
    QCOMPARE(hearing::levels(heard()), levels);
}

void tst_soundpulse::cuesLeaveNoFileOpen()
{
    const QString path = writeCue("pirrow.wav", cue(leadIn, loudFrequency, loudCycles, hearing::loud));
    QVERIFY(playOut(*player, path));
    QTRY_VERIFY(!player->isDeviceOpen());
    const int before = openFileCount();
    for (int tick = 1; tick < 1000; ++tick)
        player->play(path);
    QVERIFY(playOut(*player, path));
    QTRY_VERIFY(!player->isDeviceOpen());
    QCOMPARE(openFileCount(), before);
}

// The server is killed while a cue plays, as a crash would, and started again; the
// user goes on clicking.
void tst_soundpulse::firstCueAfterTheServerCameBackIsHeard()
{
    QVERIFY(startPlaying(*player, writeCue("quiet.wav", cue({}, quietFrequency, quietCycles * 5, hearing::quiet))));
    sink->stop();
    const qint64 pid = sink->server().processId();
    QVERIFY(pid > 0 && ::kill(pid_t(pid), SIGKILL) == 0);
    QTRY_COMPARE_WITH_TIMEOUT(sink->server().processId(), 0, 10000);
    QVERIFY(sink->server().start());
    QVERIFY(sink->restart());

    player->play(writeCue("loud.wav", cue(leadIn, loudFrequency, loudCycles, hearing::loud)));
    // Well within the time a lost device would keep the player silent.
    QTRY_VERIFY_WITH_TIMEOUT(hearing::levels(hearing::listen(sink->recorded())).contains('l'), 8000);
    QTRY_VERIFY_WITH_TIMEOUT(!player->isDeviceOpen(), 10000);
    const QList<hearing::Stretch> recorded = heard();
    QCOMPARE(hearing::levels(recorded), "l");
    verifyWhole(recorded, 'l', loudFrequency, loudCycles);
}

QTEST_GUILESS_MAIN(tst_soundpulse)
#include "tst_soundpulse.moc"
