// Prints one table: every speed, memory and idle figure of the program beside its
// reference and target, each reference measured in the same run. Starts the X server,
// session bus and sound server the figures need, and runs the measuring programs built
// beside it; tools/benchmark.sh builds them all in Release mode and runs this.
//
//   dornavey-bench [RUNS]    RUNS animation runs per interval, 30 unless given
//
// Every program runs in a fresh home folder inside the build folder, as from a desktop
// launcher, where nothing changes while the figures are taken.

#include "run.h"
#include "servers.h"
#include "stats.h"
#include "table.h"

#include "core/characters.h"
#include "core/mediafiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <map>

using namespace bench;

namespace {

// One round more is run and its figures dropped: 42 rounds of four windows are 168 starts.
constexpr int startupRounds = 41;
constexpr int instructionRounds = 3;
// Eight sessions with three warm cues each ask for 24 warm cues in all.
constexpr int cueSessions = 8;
constexpr int warmCuesPerSession = 3;
// Handed to the tick-cost program as its number of calls and used again to divide its total, so
// both must come from here.
constexpr int costTicks = 20;

const mod_media::Character &pirrow()
{
    return mod_media::character(mod_media::pirrow);
}

// Needs the QCoreApplication that main() makes first.
QString benchDir()
{
    return QCoreApplication::applicationDirPath();
}

// "firstpaint" becomes dornavey-bench-firstpaint in the folder of this program.
QString measurer(const char *name)
{
    return benchDir() + QStringLiteral("/dornavey-bench-") + QLatin1String(name);
}

// The measuring programs find the demo media beside them, the same that the program has.
QString mediaPath()
{
    return mod_media::programMediaPath(benchDir());
}

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// ---- Start-up and peak memory ----------------------------------------------------

struct Window
{
    QString name;
    // The program to run, followed by its arguments.
    QStringList command;
    // Whether the window counts as painted only once it shows the rest picture.
    bool showsPicture;
};

// Filled by position from the four numbers that the first-paint program prints, so the members
// must keep that order. The first three are shown as milliseconds, the last is in kilobytes.
struct FirstPaint
{
    double mapped;
    double painted;
    double cpu;
    double peakKb;
};

QString restPicture()
{
    return mod_media::restPicturePath(mediaPath(), QLatin1String(pirrow().stem));
}

// The order counts: startup() takes the last window as the program and the one before it as the
// naive reference. Those in front of these two only give context, so a further context window
// belongs at the beginning.
QList<Window> windows()
{
    const QString bare = measurer("barewindow");
    const QString prompt = QLatin1String(pirrow().prompt);
    return {{QStringLiteral("empty window"), {bare}, false},
            {QStringLiteral("labelled window"), {bare, prompt}, false},
            {QStringLiteral("naive window"),
             {measurer("naivewindow"), QStringLiteral(DORNAVEY_ICON), restPicture(), prompt},
             true},
            {QStringLiteral("program"), {QStringLiteral(DORNAVEY_PROGRAM)}, true}};
}

FirstPaint firstPaint(const Window &window)
{
    QStringList arguments{QStringLiteral("--settle"), QStringLiteral("500")};
    if (window.showsPicture)
        arguments << QStringLiteral("--picture") << restPicture();
    arguments << QStringLiteral("--") << window.command;
    const QList<QByteArray> fields = runToEnd(measurer("firstpaint"), arguments).simplified().split(' ');
    // Runs of white space are folded to one space first, so four numbers give four fields however
    // they are spaced. Empty output gives a single empty field and ends up here too.
    if (fields.size() != 4)
        throw Failure(QStringLiteral("dornavey-bench-firstpaint printed no figures"));
    return {fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble(), fields[3].toDouble()};
}

// Under callgrind, up to the end of the first flush of a window's pixels to the X
// server: the first paint, counted in instructions, which a busy machine does not change.
double instructionsToFirstPaint(const Window &window, const QString &out)
{
    QProcess valgrind;
    valgrind.setStandardOutputFile(QProcess::nullDevice());
    valgrind.setStandardErrorFile(QProcess::nullDevice());
    valgrind.start(QStringLiteral("valgrind"),
                   QStringList{QStringLiteral("--tool=callgrind"),
                               QStringLiteral("--dump-after=QBackingStore::flush*"),
                               QStringLiteral("--callgrind-out-file=") + out}
                           + window.command);
    // Callgrind numbers the dumps it makes during a run, and the first one, made after the first
    // flush, ends in ".1".
    QFile dump(out + QStringLiteral(".1"));
    waitFor(120, window.name + QStringLiteral("'s first paint under callgrind"), [&] {
        // Each poll also looks whether the run has ended, so a window that cannot start is
        // reported at once and not after the whole wait.
        if (valgrind.waitForFinished(1))
            throw Failure(window.name + QStringLiteral(" ended under callgrind before it painted"));
        return dump.exists();
    });
    // The dump is complete once the next one begins or the program waits for events.
    sleepMs(1000);
    // What the program does from here on goes into later dumps and not into the one read below.
    valgrind.terminate();
    valgrind.waitForFinished(10000);
    if (!dump.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("no callgrind dump in %1").arg(dump.fileName()));
    for (const QByteArray &line : dump.readAll().split('\n')) {
        // Seven characters are the length of "totals:"; the number behind them is the sum over the
        // whole dump.
        if (line.startsWith("totals:"))
            return line.mid(7).trimmed().toDouble();
    }
    throw Failure(QStringLiteral("no totals in %1").arg(dump.fileName()));
}

void startup(Table &table, const QString &run)
{
    const QList<Window> all = windows();
    // With four windows the program is number 3 and the naive window number 2.
    const int program = int(all.size()) - 1;
    const int naive = program - 1;
    std::map<int, std::vector<FirstPaint>> paints;
    // Interleaved, so that whatever else loads the machine falls on every window alike,
    // and each round starting at the next window, so that none always follows the same.
    // The first round only warms the file cache.
    for (int round = 0; round <= startupRounds; ++round) {
        for (int next = 0; next < all.size(); ++next) {
            // Round 1 runs the windows in the order 1, 2, 3, 0, and round 2 in the order 2, 3, 0,
            // 1.
            const int w = (round + next) % int(all.size());
            const FirstPaint paint = firstPaint(all[w]);
            if (round > 0)
                paints[w].push_back(paint);
        }
    }
    std::map<int, std::vector<double>> instructions;
    // Counts of instructions hardly depend on the load of the machine, so these rounds need
    // neither a warm-up nor a changing order. The window and the round in the file's name keep the
    // dumps apart.
    for (int round = 0; round < instructionRounds; ++round) {
        for (int w = 0; w < all.size(); ++w) {
            instructions[w].push_back(instructionsToFirstPaint(
                    all[w], QStringLiteral("%1/callgrind.startup.%2.%3").arg(run).arg(w).arg(round)));
        }
    }

    // Picks one member of every kept FirstPaint, so that the same code serves times and memory.
    const auto values = [&](int w, double FirstPaint::*field) {
        std::vector<double> picked;
        for (const FirstPaint &paint : paints[w])
            picked.push_back(paint.*field);
        return picked;
    };
    // The program's median against the reference's. On a busy machine the load changes
    // faster than a round lasts, so a round's two times share little of it, and one
    // ratio a round would carry the noise of both.
    const auto ratio = [&](int reference, double FirstPaint::*field) {
        return median(values(program, field)) / median(values(reference, field));
    };

    struct Figure
    {
        QString name;
        double FirstPaint::*field;
        // The highest ratio of the program to the naive window that still meets the target.
        double most;
        std::function<QString(double)> show;
    };
    const auto millions = [](double value) { return fixed(value / 1e6, 1) + QStringLiteral(" M"); };
    const auto milliseconds = [](double value) { return fixed(value, 1) + QStringLiteral(" ms"); };
    const auto mebibytes = [](double kb) { return fixed(kb / 1024, 2) + QStringLiteral(" MiB"); };

    const double programInstructions = median(instructions[program]);
    const auto instructionRow = [&](int reference, const QString &target) {
        const double against = median(instructions[reference]);
        const QString figure = QStringLiteral("Instructions to first paint (callgrind), median of %1").arg(instructionRounds);
        const QString referenceText = all[reference].name + QLatin1Char(' ') + millions(against);
        // An empty target asks for a judged row, in which the program may take at most 0.96 of the
        // reference's instructions. Any other text is shown as it is, with "-" in place of a
        // verdict.
        if (target.isEmpty())
            table.ratioRow(figure, millions(programInstructions), referenceText, programInstructions / against, 0.96);
        else
            table.row(figure, millions(programInstructions), referenceText,
                      ratioText(programInstructions / against), target, QStringLiteral("-"));
    };
    instructionRow(naive, QString());

    // A ratio of 1.00 lets the program be as slow as the naive window but no slower; 0.985 asks
    // for a peak at least 1.5 percent below it.
    const QList<Figure> figures{
            {QStringLiteral("Start to first paint, median of %1").arg(startupRounds), &FirstPaint::painted, 1.00, milliseconds},
            {QStringLiteral("CPU time to first paint, median of %1").arg(startupRounds), &FirstPaint::cpu, 1.00, milliseconds},
            {QStringLiteral("Peak memory at rest (VmHWM), median of %1").arg(startupRounds), &FirstPaint::peakKb, 0.985, mebibytes}};
    for (const Figure &figure : figures) {
        table.ratioRow(figure.name, figure.show(median(values(program, figure.field))),
                       all[naive].name + QLatin1Char(' ') + figure.show(median(values(naive, figure.field))),
                       ratio(naive, figure.field), figure.most);
    }
    // What any window, and any window with words, costs by itself.
    for (int context = 0; context < naive; ++context) {
        instructionRow(context, QStringLiteral("context"));
        for (const Figure &figure : figures) {
            table.row(figure.name, figure.show(median(values(program, figure.field))),
                      all[context].name + QLatin1Char(' ') + figure.show(median(values(context, figure.field))),
                      ratioText(ratio(context, figure.field)), QStringLiteral("context"), QStringLiteral("-"));
        }
    }
    table.note(QStringLiteral("Start-up: window mapped after %1 ms (naive window %2 ms); the naive window is "
                              "the same window as a Qt developer first writes it (naivewindow.cpp), the "
                              "labelled one an empty window with the prompt in a label")
                       .arg(fixed(median(values(program, &FirstPaint::mapped)), 1),
                            fixed(median(values(naive, &FirstPaint::mapped)), 1)));
}

// ---- Idle cost -------------------------------------------------------------------

struct Sample
{
    long ticks = 0;
    long switches = 0;
    // The context switches of each thread under its number and name, such as "4711 worker", as
    // several threads may share a name.
    std::map<QString, long> threads;
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A thread may end between the listing of its folder and the reading of its files; it then
    // counts as empty text and does not stop the run.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// CPU ticks (utime + stime) and context switches summed over every thread.
Sample sample(qint64 pid)
{
    Sample taken;
    const QByteArray stat = readAll(QStringLiteral("/proc/%1/stat").arg(pid));
    // The name in parentheses may itself hold spaces and parentheses, so fields are counted from
    // behind the last one. The first of them is then the state, the third field of the file, which
    // puts utime and stime, the 14th and 15th, at 11 and 12.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    taken.ticks = fields.value(11).toLong() + fields.value(12).toLong();
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        long switches = 0;
        for (const QByteArray &line : readAll(tasks.filePath(task) + QStringLiteral("/status")).split('\n')) {
            // Both kinds are summed, the waits a thread chose and the times it was pushed aside,
            // so any run of a thread between two samples shows.
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                switches += line.mid(line.indexOf(':') + 1).trimmed().toLong();
        }
        const QString name = QString::fromLocal8Bit(readAll(tasks.filePath(task) + QStringLiteral("/comm")).trimmed());
        taken.threads[task + QLatin1Char(' ') + name] = switches;
        taken.switches += switches;
    }
    return taken;
}

// Both rows pass only at exactly zero: a single tick or switch in the ten seconds misses the
// target.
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
        // A thread that began during the ten seconds has no earlier count, so all its switches are
        // new.
        const long grew = count - (was == before.threads.end() ? 0 : was->second);
        // Only threads that ran are named; the section drops the thread's number and keeps the
        // whole name, even one with spaces.
        if (grew != 0)
            woken << QStringLiteral("%1 +%2").arg(thread.section(QLatin1Char(' '), 1)).arg(grew);
    }
    table.note(label + QStringLiteral(": woken threads: ") + woken.join(QStringLiteral(", ")));
}

// The short list has one line per stream, so the newlines are the streams. It covers all clients
// of the sound server, so nothing else may play there meanwhile.
int soundStreams()
{
    return runToEnd(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"),
                                              QStringLiteral("sink-inputs")})
            .count('\n');
}

void idleCost(Table &table)
{
    // If anything below throws, the destructor of QProcess kills the program, so no failed run
    // leaves it behind.
    QProcess program;
    program.setStandardOutputFile(QProcess::nullDevice());
    program.start(QStringLiteral(DORNAVEY_PROGRAM), {});
    if (!program.waitForStarted())
        throw Failure(QStringLiteral("cannot start the program"));
    const qint64 pid = program.processId();
    // With --sync the search waits until the window is there, and `timeout` ends it after ten
    // seconds if none comes. The first line printed is the window's number, needed for the click.
    const QByteArray window = runToEnd(QStringLiteral("timeout"),
                                       {QStringLiteral("10"), QStringLiteral("xdotool"), QStringLiteral("search"),
                                        QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                        QStringLiteral("--pid"), QString::number(pid)})
                                      .split('\n')
                                      .value(0);
    // Lets the work of starting die down, so that it is not counted as idle cost.
    sleepMs(2000);
    idleOver10s(table, pid, QStringLiteral("Idle at rest"));

    // The middle of the picture box, below any menu bar between 15 and 40 pixels high.
    runToEnd(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"),
                                         QString::fromLatin1(window), QStringLiteral("52"), QStringLiteral("115"),
                                         QStringLiteral("click"), QStringLiteral("1")});
    // A stream on the sound server shows that the click has reached the picture; without it the
    // second measurement would only repeat the first.
    waitFor(5, QStringLiteral("Pirrow's cue"), [] { return soundStreams() > 0; });
    const QString cue = mod_media::soundPath(mediaPath(), QLatin1String(pirrow().stem));
    const double length = runToEnd(QStringLiteral("soxi"), {QStringLiteral("-D"), cue}).trimmed().toDouble();
    // soxi gives the length in seconds: a cue of 1.5 s makes a wait of 1500 + 5000 = 6500 ms from
    // the start of its stream.
    sleepMs(int(1000 * length) + 5000);
    // Counted before the ten seconds and not after, as the note speaks of their beginning.
    const int open = soundStreams();
    idleOver10s(table, pid, QStringLiteral("Idle from 5 s after a cue"));
    table.note(QStringLiteral("After the cue: %1 sound streams open when the 10 s began (the player closes "
                              "its device 3 s after a cue)")
                       .arg(open));
    program.kill();
    program.waitForFinished();
}

// ---- Tick cost -------------------------------------------------------------------

// Instructions inside one measured function per callgrind run, over costTicks calls.
double instructionsPerCall(const QString &function, const QString &run)
{
    // Named after the function, so the two measurements do not overwrite each other's file.
    const QString out = run + QStringLiteral("/callgrind.") + function;
    // Counting is off at the start and is switched on entering and off on leaving a function whose
    // name contains the given one. The start and end of the measuring program are thus left out of
    // the total.
    runToEnd(QStringLiteral("valgrind"),
             {QStringLiteral("--tool=callgrind"), QStringLiteral("--collect-atstart=no"),
              QStringLiteral("--toggle-collect=*%1*").arg(function), QStringLiteral("--callgrind-out-file=") + out,
              measurer("tickcost"), QString::number(costTicks)});
    for (const QByteArray &line : readAll(out).split('\n')) {
        // The total covers all the calls: 2,000,000 instructions over 20 calls are 100,000 a call.
        if (line.startsWith("totals:"))
            return line.mid(7).trimmed().toDouble() / costTicks;
    }
    throw Failure(QStringLiteral("no totals in %1").arg(out));
}

void tickCost(Table &table, const QString &run)
{
    const double tick = instructionsPerCall(QStringLiteral("measuredTick"), run);
    const double bare = instructionsPerCall(QStringLiteral("measuredBareLoad"), run);
    // The handler may cost at most 1.2 times the bare load, so a fifth on top of it is left for
    // all else it does.
    table.ratioRow(QStringLiteral("Tick handler, instructions per frame"), fixed(tick, 0),
                   QStringLiteral("bare load ") + fixed(bare, 0), tick / bare, 1.2);
}

// ---- Cue onset -------------------------------------------------------------------

struct Cues
{
    // Milliseconds, one entry per cue here and in `arrived`, in the same order.
    std::vector<double> rendered;
    std::vector<double> arrived;
    // Cues whose click found the device in the state the row is about.
    int asMeant = 0;
};

void cueOnset(Table &table)
{
    std::map<QString, Cues> kinds;
    for (int session = 0; session < cueSessions; ++session) {
        // Each session is a fresh run of the measuring program, so each can give a first cue of
        // its own. It prints a line for every cue: its kind, the two times and the number of
        // streams open before the click.
        const QByteArray printed = runToEnd(measurer("cueonset"),
                                            {QLatin1String(Servers::sink) + QStringLiteral(".monitor"),
                                             QString::number(warmCuesPerSession)});
        for (const QByteArray &line : printed.split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            // Passes over whatever is not a cue, such as the empty piece after the last newline.
            if (fields.size() != 4)
                continue;
            const QString kind = QString::fromLatin1(fields[0]);
            Cues &cues = kinds[kind];
            cues.rendered.push_back(fields[1].toDouble());
            cues.arrived.push_back(fields[2].toDouble());
            const bool open = fields[3].toInt() > 0;
            // A warm cue is meant to find the device open and the other kinds to find it closed;
            // in both cases the two sides are equal.
            if (open == (kind == QLatin1String("warm")))
                ++cues.asMeant;
        }
    }
    // The reference stays good while the lambda below looks up other kinds, as a std::map does not
    // move its elements when it grows.
    const Cues &warm = kinds[QStringLiteral("warm")];
    const double warmMedian = median(warm.rendered);
    // Being fast is not enough: if even one warm cue found the device closed, the figure is not
    // about an open device and the row fails.
    table.row(QStringLiteral("Cue onset, tick to first sound at the sink, device open, median"), ms(warmMedian),
              QStringLiteral("40 ms budget"), ratioText(warmMedian / 40), QStringLiteral("<= 40 ms"),
              verdict(warmMedian <= 40 && warm.asMeant == int(warm.rendered.size())));
    // Judges the other kinds by the warm median: with 20 ms there, up to 25 ms passes. Needs
    // warmMedian, so the warm row comes first.
    const auto against = [&](const QString &kind, const QString &figure) {
        const Cues &cues = kinds[kind];
        const double onset = median(cues.rendered);
        table.row(figure, ms(onset), QStringLiteral("device open ") + ms(warmMedian),
                  ratioText(onset / warmMedian), QStringLiteral("<= 1.25"),
                  verdict(onset / warmMedian <= 1.25 && cues.asMeant == int(cues.rendered.size())));
    };
    against(QStringLiteral("first"), QStringLiteral("Cue onset, first cue of a session, median"));
    against(QStringLiteral("closed"), QStringLiteral("Cue onset, after 5 s of silence (device closed), median"));
    for (const auto &[kind, cues] : kinds) {
        // The percentiles 0 and 100 give the two ends of the range.
        table.note(QStringLiteral("Cue onset, %1: %2 cues, p90 %3, range %4 to %5; first block's arrival at the "
                                  "recorder, median %6; %7 found the device %8 before the click")
                           .arg(kind)
                           .arg(cues.rendered.size())
                           .arg(ms(percentile(cues.rendered, 90)), ms(percentile(cues.rendered, 0)),
                                ms(percentile(cues.rendered, 100)), ms(median(cues.arrived)))
                           .arg(cues.asMeant)
                           .arg(kind == QLatin1String("warm") ? QStringLiteral("open") : QStringLiteral("closed")));
    }
}

// ---- The run ---------------------------------------------------------------------

QString source()
{
    const QString top = QStringLiteral(DORNAVEY_SOURCE_DIR);
    try {
        QString commit = QString::fromLatin1(runToEnd(QStringLiteral("git"), {QStringLiteral("-C"), top,
                                                QStringLiteral("rev-parse"), QStringLiteral("--short"),
                                                QStringLiteral("HEAD")})
                                                     .trimmed());
        // The short status prints nothing when no tracked file differs from the commit. Untracked
        // files are left out, so a stray one does not mark the source as changed.
        if (!runToEnd(QStringLiteral("git"), {QStringLiteral("-C"), top, QStringLiteral("status"),
                                              QStringLiteral("--porcelain"), QStringLiteral("--untracked-files=no")})
                     .isEmpty())
            commit += QStringLiteral(" with uncommitted changes");
        return QStringLiteral("Source: commit ") + commit;
    } catch (const Failure &) {
        // Without git or a repository the figures are still worth printing, so this failure stops
        // here and does not end the run.
        return QStringLiteral("Source: not a git checkout");
    }
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Text that is no number reads as 0 and is raised to 1, as are zero and negative numbers.
    const QString runs = argc > 1 ? QString::number(std::max(1, atoi(argv[1]))) : QStringLiteral("30");
    try {
        // Made before the servers, so it is destroyed after them and their folder outlasts them.
        // It also takes callgrind's files and removes them at the end.
        QTemporaryDir run(QDir::tempPath() + QStringLiteral("/dornavey-bench.XXXXXX"));
        if (!run.isValid())
            throw Failure(QStringLiteral("no temporary folder"));
        // Not below the busy temporary folder: the folder dialog lists and watches the
        // folders from the home up.
        const QString home = QStringLiteral(DORNAVEY_BUILD_DIR) + QStringLiteral("/bench-home");
        // Emptied at each run, so that settings or caches left by an earlier one cannot change the
        // figures.
        QDir(home).removeRecursively();
        if (!QDir().mkpath(home))
            throw Failure(QStringLiteral("cannot make %1").arg(home));
        // Has to come before the servers and the measured programs are started, as they inherit
        // the environment and the current folder from here.
        qputenv("HOME", home.toLocal8Bit());
        QDir::setCurrent(home);
        // Kept in a named variable so that the servers live until the whole table is done.
        const Servers servers(run.path());

        Table table;
        table.note(source());
        // Taken before the first measurement, as afterwards the load would be that of the
        // benchmark itself.
        table.note(QStringLiteral("Load average at the start: %1 on %2 cores")
                           .arg(QString::fromLatin1(readAll(QStringLiteral("/proc/loadavg")))
                                        .section(QLatin1Char(' '), 0, 2),
                                QString::number(QThread::idealThreadCount())));
        table.take(runToEnd(measurer("animation"), {runs}));
        startup(table, run.path());
        idleCost(table);
        tickCost(table, run.path());
        cueOnset(table);
        // Printed only when all is measured; a Failure on the way leaves just its message on
        // standard error and no half table.
        std::fputs(qPrintable(table.layOut()), stdout);
        // The exit status tells the outcomes apart: 0 when every target is met, 1 when one is
        // missed, 2 when the measuring itself failed.
        return table.allMet() ? 0 : 1;
    } catch (const Failure &failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 2;
    }
}
