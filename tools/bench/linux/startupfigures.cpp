// SPDX-License-Identifier: MIT
#include "benchfiles.h"
#include "figures.h"
#include "run.h"
#include "stats.h"
#include "table.h"

#include "core/characters.h"

#include <QFile>
#include <QProcess>

#include <functional>
#include <map>

namespace bench {
namespace {

constexpr int startupRounds = 61;
constexpr int instructionRounds = 3;

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

struct Window
{
    QString name;
    QStringList command;
    // Whether the window counts as painted only once it shows the rest picture.
    bool showsPicture;
};

struct FirstPaint
{
    double mapped;
    double painted;
    double cpu;
    double peakKb;
    double waited;
};

// Where windows() lists each.
enum { empty, labelled, naive, program };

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
    if (fields.size() != 5)
        throw Failure(QStringLiteral("dornavey-bench-firstpaint printed no figures"));
    return {fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble(), fields[3].toDouble(),
            fields[4].toDouble()};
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
    QFile dump(out + QStringLiteral(".1"));
    waitFor(120, window.name + QStringLiteral("'s first paint under callgrind"), [&] {
        if (valgrind.waitForFinished(1))
            throw Failure(window.name + QStringLiteral(" ended under callgrind before it painted"));
        return dump.exists();
    });
    // The dump is complete once the next one begins or the program waits for events.
    sleepMs(1000);
    valgrind.terminate();
    valgrind.waitForFinished(10000);
    if (!dump.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("no callgrind dump in %1").arg(dump.fileName()));
    for (const QByteArray &line : dump.readAll().split('\n')) {
        if (line.startsWith("totals:"))
            return line.mid(7).trimmed().toDouble();
    }
    throw Failure(QStringLiteral("no totals in %1").arg(dump.fileName()));
}

}

void startupFigures(Table &table, const QString &run)
{
    const QList<Window> all = windows();
    std::map<int, std::vector<FirstPaint>> paints;
    // Interleaved, so that whatever else loads the machine falls on every window alike,
    // and each round starting at the next window, so that none always follows the same.
    // The first round only warms the file cache.
    for (int round = 0; round <= startupRounds; ++round) {
        for (int next = 0; next < all.size(); ++next) {
            const int w = (round + next) % int(all.size());
            const FirstPaint paint = firstPaint(all[w]);
            if (round > 0)
                paints[w].push_back(paint);
        }
    }
    std::map<int, std::vector<double>> instructions;
    for (int round = 0; round < instructionRounds; ++round) {
        for (int w = 0; w < all.size(); ++w) {
            instructions[w].push_back(instructionsToFirstPaint(
                    all[w], QStringLiteral("%1/callgrind.startup.%2.%3").arg(run).arg(w).arg(round)));
        }
    }

    const auto values = [&](int w, double FirstPaint::*field) {
        std::vector<double> picked;
        for (const FirstPaint &paint : paints[w])
            picked.push_back(paint.*field);
        return picked;
    };

    struct Figure
    {
        QString name;
        std::function<double(int)> of;
        std::function<QString(double)> show;
    };
    const auto millions = [](double value) { return fixed(value / 1e6, 1) + QStringLiteral(" M"); };
    const auto milliseconds = [](double value) { return fixed(value, 1) + QStringLiteral(" ms"); };
    const auto mebibytes = [](double kb) { return fixed(kb / 1024, 2) + QStringLiteral(" MiB"); };
    // Each window's median. On a busy machine the load changes faster than a round lasts,
    // so a round's two times share little of it, and one ratio a round would carry the
    // noise of both.
    const auto medianOf = [&](double FirstPaint::*field) {
        return [&values, field](int w) { return median(values(w, field)); };
    };
    const Figure instructionFigure{
            QStringLiteral("Instructions to first paint (callgrind), median of %1").arg(instructionRounds),
            [&](int w) { return median(instructions[w]); }, millions};
    const Figure wall{QStringLiteral("Start to first paint, median of %1").arg(startupRounds),
                      medianOf(&FirstPaint::painted), milliseconds};
    const Figure cpu{QStringLiteral("CPU time to first paint, median of %1").arg(startupRounds),
                     medianOf(&FirstPaint::cpu), milliseconds};
    const Figure memory{QStringLiteral("Peak memory at rest (VmHWM), median of %1").arg(startupRounds),
                        medianOf(&FirstPaint::peakKb), mebibytes};
    const auto named = [&](int w, const Figure &figure) {
        return all[w].name + QLatin1Char(' ') + figure.show(figure.of(w));
    };

    // What the window itself costs, beyond what any window does: fontconfig's rules and
    // the system's fonts, which every window pays alike and a font package moves, are
    // left out of the ratio.
    for (const Figure &figure : {instructionFigure, wall, cpu}) {
        const double base = figure.of(empty);
        const double beyond = figure.of(program) - base;
        const double naiveBeyond = figure.of(naive) - base;
        if (naiveBeyond <= 0)
            throw Failure(QStringLiteral("%1: the naive window took no more than the empty one").arg(figure.name));
        table.ratioRow(figure.name + QStringLiteral(", beyond the empty window"),
                       figure.show(figure.of(program)) + QStringLiteral(" (+") + figure.show(beyond) + QLatin1Char(')'),
                       named(naive, figure) + QStringLiteral(" (+") + figure.show(naiveBeyond) + QStringLiteral("), ")
                               + named(empty, figure),
                       beyond / naiveBeyond, 0.95);
    }
    table.ratioRow(memory.name, memory.show(memory.of(program)), named(naive, memory),
                   memory.of(program) / memory.of(naive), 0.985);
    // The whole figures, against the naive window, any window, and any window with words.
    const auto contextRow = [&](int reference, const Figure &figure) {
        table.row(figure.name, figure.show(figure.of(program)), named(reference, figure),
                  ratioText(figure.of(program) / figure.of(reference)), QStringLiteral("context"),
                  QStringLiteral("-"));
    };
    for (const Figure &figure : {instructionFigure, wall, cpu})
        contextRow(naive, figure);
    for (int reference : {empty, labelled}) {
        for (const Figure &figure : {instructionFigure, wall, cpu, memory})
            contextRow(reference, figure);
    }
    // What the load of the machine adds to the wall time and nothing else.
    table.note(QStringLiteral("Start-up: waiting for a CPU before the first paint, median: program %1 ms, "
                              "naive window %2 ms, empty window %3 ms")
                       .arg(fixed(median(values(program, &FirstPaint::waited)), 1),
                            fixed(median(values(naive, &FirstPaint::waited)), 1),
                            fixed(median(values(empty, &FirstPaint::waited)), 1)));
    table.note(QStringLiteral("Start-up: window mapped after %1 ms (naive window %2 ms); the naive window is "
                              "the same window as a Qt developer first writes it (naivewindow.cpp), the "
                              "labelled one an empty window with the prompt in a label")
                       .arg(fixed(median(values(program, &FirstPaint::mapped)), 1),
                            fixed(median(values(naive, &FirstPaint::mapped)), 1)));
}

}
