// SPDX-License-Identifier: MIT
// Figures for the sound player on a PulseAudio null sink of its own: how soon a cue is
// heard after play(), what the player costs while its stream is open but corked, and
// what it costs once the stream has closed.

#include "files.h"
#include "pulseserver.h"
#include "wavfile.h"

#include "platform/linux/soundplayer/soundplayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Samples of the null sink's monitor, with the time each batch arrived.
struct Monitor
{
    QByteArray samples;
    // Batches are kept in arrival order with a growing end count, which lets timeOf() take the
    // first one whose end lies beyond the index.
    QList<std::pair<Clock::time_point, qsizetype>> arrivals; // time, sample count after it

    // A sample is two bytes, as parec is told to send 16-bit mono; an odd trailing byte stays
    // uncounted until its other half arrives.
    qsizetype count() const { return samples.size() / 2; }

    // When sample index was at the sink, judged by the batch it came in; an upper bound,
    // since the recording path adds its own delay.
    Clock::time_point timeOf(qsizetype index) const
    {
        for (const auto &[time, end] : arrivals) {
            if (end > index) {
                // The batch's last sample is taken as arriving at its time, and earlier ones are
                // dated back: at 44100 samples a second, one 441 samples before the end counts as
                // 10 ms earlier. The rate has to match the --rate given to parec.
                const double early = double(end - index) / wav::Format().rate;
                return time - std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(early));
            }
        }
        return Clock::now();
    }

    // Returns the index of the first sample at or after from whose amplitude exceeds 1000 of
    // 32767, about 3 % of full scale, or -1 while there is none.
    qsizetype firstSoundFrom(qsizetype from) const
    {
        const auto *data = reinterpret_cast<const qint16 *>(samples.constData());
        for (qsizetype i = from; i < count(); ++i) {
            if (std::abs(int(data[i])) > 1000)
                return i;
        }
        return -1;
    }
};

// User and system time of all threads of this process together, the main one included.
double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
            + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double daemonCpuSeconds(qint64 pid)
{
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The command name stands in parentheses and may itself hold spaces or a bracket, so splitting
    // starts after the last one. Field 0 is then the process state, and 11 and 12 are user and
    // system time in clock ticks.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toLongLong() + fields.value(12).toLongLong())
            / double(sysconf(_SC_CLK_TCK));
}

QByteArray threadCount()
{
    return QByteArray::number(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Context switches of every thread but the main one: how often the player's threads woke.
qlonglong backgroundSwitches()
{
    qlonglong switches = 0;
    const QString self = QString::number(getpid());
    for (const QString &task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status("/proc/self/task/" + task + "/status");
        // The main thread's id equals the process id. A thread that ended since the listing can't
        // be opened and is passed over.
        if (task == self || !status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n')) {
            // Matches both the voluntary and the nonvoluntary line, so the sum holds both kinds of
            // switch.
            if (line.contains("ctxt_switches:"))
                switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return switches;
}

// Waits without polling, so that the figures are the player's and the server's alone.
void idle(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool sdlLoaded()
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libSDL2");
}

// Reads the running totals, idles, and prints the differences as a share of one CPU: 0.02 s used
// over 2 s shows as 1.00 %.
void printCost(const char *what, qint64 daemonPid, double seconds)
{
    const double process = processCpuSeconds();
    const double daemon = daemonCpuSeconds(daemonPid);
    const qlonglong switches = backgroundSwitches();
    idle(int(seconds * 1000));
    std::printf("%-28s program %5.2f %% CPU, pulseaudio %5.2f %% CPU, %s threads, "
                "%lld background wake-ups\n",
                what, 100 * (processCpuSeconds() - process) / seconds,
                100 * (daemonCpuSeconds(daemonPid) - daemon) / seconds,
                threadCount().constData(), backgroundSwitches() - switches);
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Declared before the server, so that the folder is removed only after the server object is
    // destroyed.
    QTemporaryDir dir;
    PulseServer server(dir.filePath("pulse"));
    if (!server.start()) {
        std::fprintf(stderr, "dornavey-bench-soundplayer: pulseaudio did not start\n");
        return 1;
    }
    // Both variables have to be set before the player first opens its stream, or the cue could go
    // to another server or driver.
    qputenv("PULSE_SERVER", QFile::encodeName(server.address()));
    qputenv("SDL_AUDIODRIVER", "pulseaudio");
    const QString cue = dir.filePath("cue.wav");
    writeFile(cue, wav::file(wav::Format(), wav::tone(wav::Format(), 441, 88, 0.5))); // 0.2 s

    Monitor monitor;
    QProcess recorder;
    dieWithParent(recorder);
    QObject::connect(&recorder, &QProcess::readyReadStandardOutput, [&] {
        // The samples go in before the arrival is noted, since count() must already include this
        // batch.
        monitor.samples += recorder.readAllStandardOutput();
        monitor.arrivals.append({Clock::now(), monitor.count()});
    });
    recorder.start("parec", {"--server=" + server.address(), "--device=cue.monitor",
                             "--format=s16le", "--rate=44100", "--channels=1",
                             "--latency-msec=2"});
    // Recording must be running before the first cue, or parec's own start-up would count as
    // latency.
    if (!QTest::qWaitFor([&] { return monitor.count() > 0; }, 10000)) {
        std::fprintf(stderr, "dornavey-bench-soundplayer: parec records nothing\n");
        return 1;
    }

    platform::SoundPlayer player;
    std::printf("threads before the first cue: %s, SDL loaded: %s\n", threadCount().constData(),
                sdlLoaded() ? "yes" : "no");

    QList<double> latencies;
    double firstLatency = 0;
    for (int round = 0; round < 11; ++round) {
        // Taken before play(), so that the search skips everything recorded for earlier rounds.
        const qsizetype from = monitor.count();
        const Clock::time_point asked = Clock::now();
        player.play(cue);
        const double returned = secondsSince(asked);
        qsizetype onset = -1;
        // The wait handles events between checks, which is what lets the recorder's handler add
        // samples; the condition leaves the index found in onset.
        if (!QTest::qWaitFor([&] { return (onset = monitor.firstSoundFrom(from)) >= 0; }, 10000)) {
            std::fprintf(stderr, "dornavey-bench-soundplayer: the cue was never heard\n");
            return 1;
        }
        const double latency = std::chrono::duration<double>(monitor.timeOf(onset) - asked).count();
        if (round == 0) {
            firstLatency = latency;
            std::printf("play() returned after %.3f ms\n", returned * 1000);
        } else {
            latencies.append(latency);
        }
        // Outlasts the 0.2 s cue, whose tail would otherwise be taken for the next round's onset.
        QTest::qWait(400);
    }
    // Sorted for the minimum, median and maximum below; of the ten values, at(5) is the upper of
    // the middle two.
    std::sort(latencies.begin(), latencies.end());
    std::printf("first cue heard after %.1f ms (loads libpulse and SDL, opens the stream)\n",
                firstLatency * 1000);
    std::printf("later cues heard after %.1f / %.1f / %.1f ms (min / median / max of %lld)\n",
                latencies.first() * 1000, latencies.at(latencies.size() / 2) * 1000,
                latencies.last() * 1000, qlonglong(latencies.size()));

    // Stopped before costs are measured, so that neither the server's work of feeding it nor the
    // handler here is counted.
    recorder.terminate();
    recorder.waitForFinished();
    // Makes sure the stream is open; the 400 ms let the cue play out before the measurement
    // begins.
    player.play(cue);
    idle(400);
    printCost("stream open, corked (2 s):", server.processId(), 2);
    // Starts after the 2 s measurement, so the time printed leaves out that span and the 400 ms
    // before it.
    QElapsedTimer closing;
    closing.start();
    if (!QTest::qWaitFor([&] { return !player.isDeviceOpen(); }, 40000)) {
        std::fprintf(stderr, "dornavey-bench-soundplayer: the stream stayed open\n");
        return 1;
    }
    std::printf("stream closed %.2f s after that\n", closing.elapsed() / 1000.0);
    printCost("stream closed (3 s):", server.processId(), 3);
    return 0;
}
