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
};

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
    const int program = int(all.size()) - 1;
    const int naive = program - 1;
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
        if (target.isEmpty())
            table.ratioRow(figure, millions(programInstructions), referenceText, programInstructions / against, 0.96);
        else
            table.row(figure, millions(programInstructions), referenceText,
                      ratioText(programInstructions / against), target, QStringLiteral("-"));
    };
    instructionRow(naive, QString());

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

}
