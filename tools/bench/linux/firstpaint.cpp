// SPDX-License-Identifier: MIT
// Starts a program and tells, from outside it, how long after its start its first
// window was mapped and first showed a picture (or anything at all), how much CPU time
// its threads had taken by then, and the peak of its resident memory once the window
// is up.
//
//   dornavey-bench-firstpaint [--picture BMP] [--settle MS] -- PROGRAM [ARGUMENTS...]
//
// prints "MAPPED_MS PAINTED_MS CPU_MS VMHWM_KB WAIT_MS", WAIT_MS being how long its
// threads had waited for a CPU by the paint. The clock starts just before the
// program is spawned; the X server reports every drawing into the window (DAMAGE), and
// with --picture the window counts as painted once those pixels are in it somewhere.

#include "stats.h"
#include "windowwatch.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

using namespace bench;

namespace {

bool shows(const QImage &window, const QImage &picture)
{
    const int width = picture.width();
    const int height = picture.height();
    const auto pixel = [](const QImage &image, int x, int y) {
        return reinterpret_cast<const QRgb *>(image.constScanLine(y))[x] & RGB_MASK;
    };
    for (int top = 0; top + height <= window.height(); ++top) {
        for (int left = 0; left + width <= window.width(); ++left) {
            bool same = true;
            for (int y = 0; same && y < height; ++y) {
                for (int x = 0; same && x < width; ++x)
                    same = pixel(window, left + x, top + y) == pixel(picture, x, y);
            }
            if (same)
                return true;
        }
    }
    return false;
}

struct Scheduled
{
    double cpuMs = 0;
    double waitMs = 0;
};

// The time on a CPU of every thread the program has, and its time waiting for one, from
// the scheduler's own count in nanoseconds: the clock ticks of /proc/PID/stat are ten
// milliseconds apart.
Scheduled scheduled(pid_t pid)
{
    Scheduled sum;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks.filePath(task) + QStringLiteral("/schedstat"));
        if (!schedstat.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> fields = schedstat.readAll().split(' ');
        sum.cpuMs += fields.value(0).toDouble() / 1e6;
        sum.waitMs += fields.value(1).toDouble() / 1e6;
    }
    return sum;
}

long peakResidentKb(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

}

int main(int argc, char *argv[])
{
    QImage picture;
    int settle = 300;
    int first = 1;
    for (; first < argc && std::strcmp(argv[first], "--") != 0; ++first) {
        if (std::strcmp(argv[first], "--picture") == 0 && first + 1 < argc)
            picture = QImage(QString::fromLocal8Bit(argv[++first])).convertToFormat(QImage::Format_RGB32);
        else if (std::strcmp(argv[first], "--settle") == 0 && first + 1 < argc)
            settle = std::atoi(argv[++first]);
        else
            fail(QStringLiteral("unknown option %1").arg(QString::fromLocal8Bit(argv[first])));
    }
    if (first + 1 >= argc)
        fail(QStringLiteral("usage: dornavey-bench-firstpaint [--picture BMP] [--settle MS] -- PROGRAM..."));

    WindowWatch watch;
    pid_t pid = -1;
    const double started = nowMs();
    if (posix_spawnp(&pid, argv[first + 1], nullptr, nullptr, argv + first + 1, environ) != 0)
        fail(QStringLiteral("cannot start %1").arg(QString::fromLocal8Bit(argv[first + 1])));

    double mapped = -1;
    double painted = -1;
    Scheduled atPaint;
    while (painted < 0) {
        const WindowWatch::Seen seen = watch.next(started + 20000);
        const double at = nowMs() - started;
        if (seen == WindowWatch::Seen::TimedOut) {
            ::kill(pid, SIGKILL);
            fail(QStringLiteral("no window painted within 20 s"));
        }
        if (seen == WindowWatch::Seen::Mapped)
            mapped = at;
        else {
            // Read before the grab, which gives the program time to go on working.
            const Scheduled now = scheduled(pid);
            if (picture.isNull() || shows(watch.grab(), picture)) {
                painted = at;
                atPaint = now;
            }
        }
    }
    QThread::msleep(settle);
    const long peak = peakResidentKb(pid);
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    std::printf("%.3f %.3f %.3f %ld %.3f\n", mapped, painted, atPaint.cpuMs, peak, atPaint.waitMs);
    return 0;
}
