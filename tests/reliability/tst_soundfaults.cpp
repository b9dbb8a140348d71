#include "corpus/wavfile.h"
#include "pulseserver.h"

#include "platform/linux/sdlsound/soundplayer.h"

#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include <csignal>

using namespace std::chrono_literals;

namespace {

// Enough ticks to show that the UI thread goes on, at a 10 ms timer.
constexpr int ticksToSee = 30;

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}

// What happens to the program when the sound goes wrong under it: a sound server that
// is not there, or that is killed while a cue plays. The UI thread must go on ticking
// and the program must end, whatever the player's worker is waiting for.
class tst_soundfaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void uiGoesOnWhileTheServerFails_data();
    void uiGoesOnWhileTheServerFails();
    void processEndsWhileTheWorkerWaits_data();
    void processEndsWhileTheWorkerWaits();

private:
    // Sets the environment up for the kind of fault; false when that failed.
    bool prepare(const QString &fault);
    // Kills the server with SIGKILL, as a crash would, and waits until it is gone.
    bool killServer();
    bool ticksGoOn(int more);

    QTemporaryDir dir;
    QString cue;
    std::unique_ptr<PulseServer> server;
    std::unique_ptr<QLocalServer> silentServer;
    QTimer ticker;
    std::unique_ptr<QSignalSpy> ticks;
};

void tst_soundfaults::initTestCase()
{
    QVERIFY(dir.isValid());
    // Ten seconds: long enough to be still playing whatever the test does to the server.
    const corpus::WavFormat plain;
    cue = dir.filePath("pirrow.wav");
    QVERIFY(writeFile(cue, corpus::wavFile(plain, corpus::toneData(plain, 441, 4410, 0.25))));
}

void tst_soundfaults::init()
{
    ticks = std::make_unique<QSignalSpy>(&ticker, &QTimer::timeout);
    ticker.start(10);
}

void tst_soundfaults::cleanup()
{
    ticker.stop();
    silentServer.reset();
    server.reset();
}

bool tst_soundfaults::prepare(const QString &fault)
{
    qputenv("SDL_AUDIODRIVER", "pulseaudio");
    if (fault == "no server") {
        qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(dir.filePath("nobody-listens")));
        return true;
    }
    if (fault == "server never answers") {
        silentServer = std::make_unique<QLocalServer>();
        qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(dir.filePath("silent")));
        return silentServer->listen(dir.filePath("silent"));
    }
    server = std::make_unique<PulseServer>(dir.filePath("pulse"));
    qputenv("PULSE_SERVER", QFile::encodeName(server->address()));
    return server->start();
}

bool tst_soundfaults::killServer()
{
    const qint64 pid = server->processId();
    return pid > 0 && ::kill(pid_t(pid), SIGKILL) == 0
        && QTest::qWaitFor([&] { return server->processId() == 0; }, 10000);
}

bool tst_soundfaults::ticksGoOn(int more)
{
    const qsizetype before = ticks->count();
    return QTest::qWaitFor([&] { return ticks->count() >= before + more; }, 20000);
}

void tst_soundfaults::uiGoesOnWhileTheServerFails_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("no server") << "no server";
    QTest::newRow("server killed mid-cue") << "server killed mid-cue";
}

void tst_soundfaults::uiGoesOnWhileTheServerFails()
{
    QFETCH(QString, fault);
    QVERIFY(prepare(fault));
    auto player = std::make_unique<platform::SoundPlayer>(300ms);

    player->play(cue);
    if (server) {
        QTRY_VERIFY_WITH_TIMEOUT(player->isDeviceOpen(), 10000);
        QVERIFY(killServer());
    }
    QVERIFY(ticksGoOn(ticksToSee));

    // A cue after the fault is asked for at once, and the ticks go on while the worker
    // deals with it.
    player->play(cue);
    QVERIFY(ticksGoOn(ticksToSee));
    player->play(cue);
    player.reset();
    QVERIFY(ticksGoOn(ticksToSee));
}

void tst_soundfaults::processEndsWhileTheWorkerWaits_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("no server") << "no server";
    QTest::newRow("server never answers") << "server never answers";
    QTest::newRow("server killed mid-cue") << "server killed mid-cue";
}

void tst_soundfaults::processEndsWhileTheWorkerWaits()
{
    QFETCH(QString, fault);
    QVERIFY(prepare(fault));
    QProcess probe;
    dieWithParent(probe);
    probe.start(CUEPROBE, {cue});
    QVERIFY(probe.waitForStarted());

    if (silentServer) {
        // The worker has connected and waits for an answer that never comes.
        QTRY_VERIFY_WITH_TIMEOUT(silentServer->hasPendingConnections(), 20000);
    } else if (server) {
        QByteArray said;
        QVERIFY(QTest::qWaitFor(
            [&] {
                said += probe.readAllStandardOutput();
                return said.contains("open");
            },
            10000));
        QVERIFY(killServer());
    }
    probe.write("go\n");

    // A worker that held the end up would keep the probe for the half minute the sound
    // library waits on a silent server.
    QVERIFY(probe.waitForFinished(20000));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
    QVERIFY(probe.readAllStandardOutput().contains("ticks 20"));
}

QTEST_GUILESS_MAIN(tst_soundfaults)
#include "tst_soundfaults.moc"
