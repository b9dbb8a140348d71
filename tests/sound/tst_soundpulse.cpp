// SPDX-License-Identifier: MIT
#include "files.h"
#include "hearing.h"
#include "playout.h"
#include "pulseserver.h"
#include "wavfile.h"

#include "platform/linux/sdlsound/soundplayer.h"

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

    void cueIsHeardWholeUnderTheProgramsName();
    void secondCueCutsTheFirst();
    void firstCueAfterTheServerCameBackIsHeard();

private:
    QString writeCue(const QString &name, const QByteArray &bytes);
    void stopRecording();
    QList<hearing::Stretch> heard();

    QTemporaryDir dir;
    std::unique_ptr<PulseServer> server;
    QProcess recorder;
    std::unique_ptr<platform::SoundPlayer> player;
};

namespace {

constexpr int rate = 44100;
constexpr int loudFrequency = 735;
constexpr int loudCycles = 441; // 0.6 s
constexpr int quietFrequency = 441;
constexpr int quietCycles = 882; // 2 s

QByteArray cue(const QByteArray &leadIn, int frequency, int cycles, double amplitude)
{
    const wav::Format plain;
    return wav::file(plain, leadIn + wav::tone(plain, frequency, cycles, amplitude));
}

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
    server = std::make_unique<PulseServer>(dir.filePath("pulse"));
    QVERIFY(server->start());
    qputenv("PULSE_SERVER", QFile::encodeName(server->address()));
    qputenv("SDL_AUDIODRIVER", "pulseaudio");
}

void tst_soundpulse::cleanupTestCase()
{
    server.reset();
}

void tst_soundpulse::init()
{
    const QString recording = dir.filePath("recording.raw");
    QFile::remove(recording);
    QVERIFY(server->startRecording(recorder, recording));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(recording).size() > 0, 10000);
    player = std::make_unique<platform::SoundPlayer>(300ms);
}

void tst_soundpulse::cleanup()
{
    QTRY_VERIFY(!player->isDeviceOpen());
    player.reset();
    stopRecording();
}

void tst_soundpulse::stopRecording()
{
    if (recorder.state() == QProcess::NotRunning)
        return;
    recorder.terminate();
    recorder.waitForFinished();
}

QString tst_soundpulse::writeCue(const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    return writeFile(path, bytes) ? path : QString();
}

QList<hearing::Stretch> tst_soundpulse::heard()
{
    stopRecording();
    QFile recording(dir.filePath("recording.raw"));
    return recording.open(QIODevice::ReadOnly) ? hearing::listen(recording.readAll())
                                               : QList<hearing::Stretch>();
}

void tst_soundpulse::cueIsHeardWholeUnderTheProgramsName()
{
    // The monitor may drop the first few milliseconds of a new stream (paplay's too), so the
    // cue begins with a little silence to keep that out of the count.
    const QByteArray leadIn(2 * (rate / 40), '\0');
    const int closes = player->deviceCloses();
    player->play(writeCue("loud.wav", cue(leadIn, loudFrequency, loudCycles, hearing::loud)));
    QTRY_VERIFY_WITH_TIMEOUT(player->isDeviceOpen(), 10000);

    QProcess pactl;
    pactl.start("pactl", {"--server=" + server->address(), "list", "sink-inputs"});
    QVERIFY(pactl.waitForFinished());
    const QByteArray streams = pactl.readAllStandardOutput();
    QVERIFY2(streams.contains("application.name = \"Dornavey Animation\""), streams);
    QVERIFY2(streams.contains("media.name = \"Dornavey Animation\""), streams);

    QTRY_VERIFY_WITH_TIMEOUT(player->deviceCloses() > closes, 20000);
    const QList<hearing::Stretch> recorded = heard();
    QCOMPARE(hearing::levels(recorded), "l");
    verifyWhole(recorded, 'l', loudFrequency, loudCycles);
}

void tst_soundpulse::secondCueCutsTheFirst()
{
    // A cue that cuts in is mixed over what the server had already mixed ahead of the old
    // one; the monitor has sent that on and cannot take it back, so it misses as much of
    // the new cue's start. A little silence keeps that out of the count.
    const QByteArray leadIn(2 * (rate / 40), '\0');
    const QString quiet = writeCue("quiet.wav", cue({}, quietFrequency, quietCycles, hearing::quiet));
    const QString loud = writeCue("loud.wav", cue(leadIn, loudFrequency, loudCycles, hearing::loud));
    QVERIFY(startPlaying(*player, quiet));
    QVERIFY(playOut(*player, loud));
    const QList<hearing::Stretch> recorded = heard();
    QCOMPARE(hearing::levels(recorded), "ql");
    QVERIFY(hearing::cycles(recorded, 'q') < quietCycles / 2);
    verifyWhole(recorded, 'l', loudFrequency, loudCycles);
}

// The server is killed while a cue plays, as a crash would, and started again; the
// user goes on clicking.
void tst_soundpulse::firstCueAfterTheServerCameBackIsHeard()
{
    QVERIFY(startPlaying(*player, writeCue("quiet.wav", cue({}, quietFrequency, quietCycles * 5, hearing::quiet))));
    stopRecording();
    const qint64 pid = server->processId();
    QVERIFY(pid > 0 && ::kill(pid_t(pid), SIGKILL) == 0);
    QTRY_COMPARE_WITH_TIMEOUT(server->processId(), 0, 10000);
    QVERIFY(server->start());

    const QString recording = dir.filePath("recording.raw");
    QFile::remove(recording);
    QVERIFY(server->startRecording(recorder, recording));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(recording).size() > 0, 10000);
    // Begins with a little silence, as the stream is new (cueIsHeardWholeUnderTheProgramsName).
    const QByteArray leadIn(2 * (rate / 40), '\0');
    player->play(writeCue("loud.wav", cue(leadIn, loudFrequency, loudCycles, hearing::loud)));
    const auto heardSoFar = [&] {
        QFile file(recording);
        return file.open(QIODevice::ReadOnly) ? hearing::levels(hearing::listen(file.readAll()))
                                              : QByteArray();
    };
    // Well within the time a lost device would keep the player silent.
    QTRY_VERIFY_WITH_TIMEOUT(heardSoFar().contains('l'), 8000);
    QTRY_VERIFY_WITH_TIMEOUT(!player->isDeviceOpen(), 10000);
    const QList<hearing::Stretch> recorded = heard();
    QCOMPARE(hearing::levels(recorded), "l");
    verifyWhole(recorded, 'l', loudFrequency, loudCycles);
}

QTEST_GUILESS_MAIN(tst_soundpulse)
#include "tst_soundpulse.moc"
