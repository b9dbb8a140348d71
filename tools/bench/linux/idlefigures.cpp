// SPDX-License-Identifier: MIT
#include "benchfiles.h"
#include "figures.h"
#include "run.h"
#include "soundstreams.h"
#include "table.h"

#include "core/characters.h"
#include "core/mediafiles.h"

#include <QDir>
#include <QProcess>

#include <map>

namespace bench {
namespace {

// Measures how much CPU time the program uses and how often its threads are switched while it
// should be idle, once at rest after start-up and once after a cue has ended. Each measurement
// takes two samples from /proc ten seconds apart and turns their differences into table rows that
// pass only at exactly zero. The per-thread counts kept in a sample serve to name the threads
// behind a nonzero total. The steps must run in order: the window has to be visible before the
// click, and the cue has to have ended before the second measurement.
struct Sample
{
    long ticks = 0;
    long switches = 0;
    std::map<QString, long> threads;
};

// CPU ticks (utime + stime) and context switches summed over every thread.
Sample sample(qint64 pid)
{
    Sample taken;
    const QByteArray stat = readAll(QStringLiteral("/proc/%1/stat").arg(pid));
    // The command name sits in parentheses and may itself hold spaces or brackets, so the split
    // starts after the last one. Index 0 is then the state, the third field of the line, which
    // puts utime and stime, fields 14 and 15, at 11 and 12.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    taken.ticks = fields.value(11).toLong() + fields.value(12).toLong();
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        long switches = 0;
        for (const QByteArray &line : readAll(tasks.filePath(task) + QStringLiteral("/status")).split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                switches += line.mid(line.indexOf(':') + 1).trimmed().toLong();
        }
        const QString name = QString::fromLocal8Bit(readAll(tasks.filePath(task) + QStringLiteral("/comm")).trimmed());
        // The thread id in the key keeps threads of the same name apart.
        taken.threads[task + QLatin1Char(' ') + name] = switches;
        taken.switches += switches;
    }
    return taken;
}

void idleOver10s(Table &table, qint64 pid, const QString &label)
{
    const Sample before = sample(pid);
    sleepMs(10000);
    const Sample after = sample(pid);
    const long ticks = after.ticks - before.ticks;
    const long switches = after.switches - before.switches;
    table.row(label + QStringLiteral(": CPU ticks over 10 s"), QString::number(ticks), QStringLiteral("0"),
              QStringLiteral("-"), QStringLiteral("0"), verdict(ticks == 0));
    table.row(label + QStringLiteral(": wake-ups over 10 s"), QString::number(switches), QStringLiteral("0"),
              QStringLiteral("-"), QStringLiteral("0"), verdict(switches == 0));
    if (switches == 0)
        return;
    QStringList woken;
    for (const auto &[thread, count] : after.threads) {
        const auto was = before.threads.find(thread);
        // A thread started between the samples counts from zero; one that went from 40 to 43 is
        // listed as +3.
        const long grew = count - (was == before.threads.end() ? 0 : was->second);
        if (grew != 0)
            woken << QStringLiteral("%1 +%2").arg(thread.section(QLatin1Char(' '), 1)).arg(grew);
    }
    table.note(label + QStringLiteral(": woken threads: ") + woken.join(QStringLiteral(", ")));
}

// Throws when there is no answer, so that a failed query is not taken for zero open streams.
int streamsPlaying()
{
    const std::optional<int> streams = soundStreams();
    if (!streams)
        throw Failure(QStringLiteral("pactl did not answer"));
    return *streams;
}

}

void idleFigures(Table &table)
{
    QProcess program;
    program.setStandardOutputFile(QProcess::nullDevice());
    program.start(QStringLiteral(DORNAVEY_PROGRAM), {});
    if (!program.waitForStarted())
        throw Failure(QStringLiteral("cannot start the program"));
    const qint64 pid = program.processId();
    // xdotool waits until a visible window of this process exists, and timeout bounds that wait to
    // 10 s. The first line printed is the window id the click needs.
    const QByteArray window = runToEnd(QStringLiteral("timeout"),
                                       {QStringLiteral("10"), QStringLiteral("xdotool"), QStringLiteral("search"),
                                        QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                        QStringLiteral("--pid"), QString::number(pid)})
                                      .split('\n')
                                      .value(0);
    sleepMs(2000);
    idleOver10s(table, pid, QStringLiteral("Idle at rest"));

    // The middle of the picture box, below any menu bar between 15 and 40 pixels high.
    runToEnd(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"),
                                         QString::fromLatin1(window), QStringLiteral("52"), QStringLiteral("115"),
                                         QStringLiteral("click"), QStringLiteral("1")});
    waitFor(5, QStringLiteral("Pirrow's cue"), [] { return streamsPlaying() > 0; });
    const QString cue = mod_media::soundPath(mediaPath(), QLatin1String(pirrow().stem));
    // soxi prints the length in seconds, so a cue of 1.2 s gives a sleep of 1200 + 5000 = 6200 ms.
    const double length = runToEnd(QStringLiteral("soxi"), {QStringLiteral("-D"), cue}).trimmed().toDouble();
    sleepMs(int(1000 * length) + 5000);
    // Counted ahead of the first sample, so the query itself stays outside the measured ten
    // seconds.
    const int open = streamsPlaying();
    idleOver10s(table, pid, QStringLiteral("Idle from 5 s after a cue"));
    table.note(QStringLiteral("After the cue: %1 sound streams open when the 10 s began (the player corks "
                              "its stream as a cue ends and closes it 20 s later)")
                       .arg(open));
    program.kill();
    program.waitForFinished();
}

}
