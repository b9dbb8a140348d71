// SPDX-License-Identifier: MIT
#include "caserows.h"
#include "files.h"
#include "pulseserver.h"
#include "wavfile.h"

#include "platform/linux/soundplayer/soundplayer.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include <csignal>

using namespace std::chrono_literals;

namespace {

// Enough ticks to show that the UI thread goes on, at a 10 ms timer.
constexpr int ticksToSee = 30;

// The servers that a fault needs, for the test to act on; stopped after each row.
struct Servers
{
    QString folder;
    std::unique_ptr<PulseServer> pulse;
    std::unique_ptr<QLocalServer> silent;
};

struct SoundFault
{
    const char *name;
    // Sets the environment up for the fault; false when that failed.
    std::function<bool(Servers &)> make;
};

QByteArray socketIn(const QString &folder, const char *name)
{
    return "unix:" + QFile::encodeName(folder) + '/' + name;
}

// The probe has said that its sound device is open.
bool saysOpen(QProcess &probe)
{
    QByteArray said;
    return QTest::qWaitFor(
        [&] {
            said += probe.readAllStandardOutput();
            return said.contains("open");
        },
        10000);
}

const QList<SoundFault> &faults()
{
    static const QList<SoundFault> all{
        {"no server",
         [](Servers &servers) {
             qputenv("PULSE_SERVER", socketIn(servers.folder, "nobody-listens"));
             return true;
         }},
        // Holds SDL's device open for half a minute or more.
        {"server never answers",
         [](Servers &servers) {
             servers.silent = std::make_unique<QLocalServer>();
             qputenv("PULSE_SERVER", socketIn(servers.folder, "silent"));
             return servers.silent->listen(servers.folder + "/silent");
         }},
        // The test kills it once the device is open.
        {"server killed mid-cue",
         [](Servers &servers) {
             servers.pulse = std::make_unique<PulseServer>(servers.folder + "/pulse");
             qputenv("PULSE_SERVER", QFile::encodeName(servers.pulse->address()));
             return servers.pulse->start();
         }},
        // SDL falls back on ALSA, which finds no card.
        {"no server and no sound card",
         [](Servers &servers) {
             qunsetenv("SDL_AUDIODRIVER");
             qputenv("PULSE_SERVER", socketIn(servers.folder, "nobody-listens"));
             const QString noCards = servers.folder + "/no-cards.conf";
             qputenv("ALSA_CONFIG_PATH", QFile::encodeName(noCards));
             return writeFile(noCards, {});
         }},
    };
    return all;
}

}

// What happens to the program when the sound goes wrong under it: a sound server that is
// not there, never answers, or is killed while a cue plays, or no sound at all. The UI
// thread must go on ticking, the program must end whatever the player's worker is waiting
// for, and none of it is news for the user.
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
    void quietWithoutAUsableHome_data();
    void quietWithoutAUsableHome();

private:
    void prepare(int fault);
    // Kills the server with SIGKILL, as a crash would, and waits until it is gone.
    bool killServer();
    bool ticksGoOn(int more);

    QTemporaryDir dir;
    QString cue;
    Servers servers;
    QTimer ticker;
    std::unique_ptr<QSignalSpy> ticks;
};

void tst_soundfaults::initTestCase()
{
    QVERIFY(dir.isValid());
    // Ten seconds: long enough to be still playing whatever the test does to the server.
    const wav::Format plain;
    cue = dir.filePath("pirrow.wav");
    QVERIFY(writeFile(cue, wav::file(plain, wav::tone(plain, 441, 4410, 0.25))));
    servers.folder = dir.path();
}

void tst_soundfaults::init()
{
    ticks = std::make_unique<QSignalSpy>(&ticker, &QTimer::timeout);
    ticker.start(10);
}

void tst_soundfaults::cleanup()
{
    ticker.stop();
    servers.silent.reset();
    servers.pulse.reset();
    qunsetenv("ALSA_CONFIG_PATH");
}

void tst_soundfaults::prepare(int fault)
{
    qputenv("SDL_AUDIODRIVER", "pulseaudio");
    QVERIFY2(faults()[fault].make(servers), faults()[fault].name);
}

bool tst_soundfaults::killServer()
{
    const qint64 pid = servers.pulse->processId();
    return pid > 0 && ::kill(pid_t(pid), SIGKILL) == 0
        && QTest::qWaitFor([&] { return servers.pulse->processId() == 0; }, 10000);
}

bool tst_soundfaults::ticksGoOn(int more)
{
    const qsizetype before = ticks->count();
    return QTest::qWaitFor([&] { return ticks->count() >= before + more; }, 20000);
}

void tst_soundfaults::uiGoesOnWhileTheServerFails_data()
{
    addCaseRows("fault", faults());
}

void tst_soundfaults::uiGoesOnWhileTheServerFails()
{
    QFETCH(int, fault);
    prepare(fault);
    auto player = std::make_unique<platform::SoundPlayer>(300ms);

    player->play(cue);
    if (servers.pulse) {
        QTRY_VERIFY_WITH_TIMEOUT(player->isDeviceOpen(), 10000);
        QVERIFY(killServer());
    }
    QLocalSocket *worker = nullptr;
    if (servers.silent) {
        QTRY_VERIFY_WITH_TIMEOUT(servers.silent->hasPendingConnections(), 20000);
        worker = servers.silent->nextPendingConnection();
    }
    QVERIFY(ticksGoOn(ticksToSee));
    if (worker) {
        // The worker still waits on the server, which the test does not answer.
        QCOMPARE(worker->state(), QLocalSocket::ConnectedState);
        QVERIFY(!player->isDeviceOpen());
    }

    // A cue after the fault is asked for at once, and the ticks go on while the worker
    // deals with it.
    player->play(cue);
    QVERIFY(ticksGoOn(ticksToSee));
    player->play(cue);
    player.reset();
    QVERIFY(ticksGoOn(ticksToSee));
    // Destruction did not wait for the worker to give up.
    if (worker)
        QCOMPARE(worker->state(), QLocalSocket::ConnectedState);
}

void tst_soundfaults::processEndsWhileTheWorkerWaits_data()
{
    uiGoesOnWhileTheServerFails_data();
}

void tst_soundfaults::processEndsWhileTheWorkerWaits()
{
    QFETCH(int, fault);
    prepare(fault);
    QProcess probe;
    dieWithParent(probe);
    probe.start(CUEPROBE, {cue});
    QVERIFY(probe.waitForStarted());

    if (servers.silent) {
        // The worker has connected and waits for an answer that never comes.
        QTRY_VERIFY_WITH_TIMEOUT(servers.silent->hasPendingConnections(), 20000);
    } else if (servers.pulse) {
        QVERIFY(saysOpen(probe));
        QVERIFY(killServer());
    }
    probe.write("go\n");

    // A worker that held the end up would keep the probe for the half minute the sound
    // library waits on a silent server.
    QVERIFY(probe.waitForFinished(20000));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
    QVERIFY(probe.readAllStandardOutput().contains("ticks 20"));
    QCOMPARE(probe.readAllStandardError(), QByteArray());
}

void tst_soundfaults::quietWithoutAUsableHome_data()
{
    QTest::addColumn<QString>("home");
    QTest::newRow("empty") << QString();
    QTest::newRow("relative") << QStringLiteral("home");
}

// A session whose HOME names no folder plays its cues, and the sound library has nothing
// to say about it.
void tst_soundfaults::quietWithoutAUsableHome()
{
    QFETCH(QString, home);
    servers.pulse = std::make_unique<PulseServer>(servers.folder + "/pulse");
    QVERIFY(servers.pulse->start());
    QProcess probe;
    dieWithParent(probe);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("PULSE_SERVER", servers.pulse->address());
    environment.insert("SDL_AUDIODRIVER", "pulseaudio");
    probe.setProcessEnvironment(environment);
    probe.start(CUEPROBE, {cue});
    QVERIFY(probe.waitForStarted());

    QVERIFY(saysOpen(probe));
    probe.write("go\n");
    QVERIFY(probe.waitForFinished(20000));
    QCOMPARE(probe.exitCode(), 0);
    QCOMPARE(probe.readAllStandardError(), QByteArray());
}

QTEST_GUILESS_MAIN(tst_soundfaults)
#include "tst_soundfaults.moc"
