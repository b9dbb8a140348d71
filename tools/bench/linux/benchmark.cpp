// SPDX-License-Identifier: MIT
// Prints one table: every speed, memory and idle figure of the program beside its
// reference and target, each reference measured in the same run. Starts the X server,
// session bus and sound server the figures need, and runs the measuring programs built
// beside it; tools/bench/linux/benchmark.sh builds them all in Release mode and runs this.
//
//   dornavey-bench [STEP] [RUNS]
//
// STEP takes one step of the table alone: animation, startup (the start-up's ratios to
// the naive window), idle, tick or cue; every step unless given. RUNS animation runs per
// interval, 30 unless given.
//
// Every program runs in a fresh home folder inside the build folder, as from a desktop
// launcher, where nothing changes while the figures are taken.

#include "benchfiles.h"
#include "figures.h"
#include "run.h"
#include "servers.h"
#include "table.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

using namespace bench;

namespace {

QString source()
{
    const QString top = QStringLiteral(DORNAVEY_SOURCE_DIR);
    try {
        QString commit = QString::fromLatin1(runToEnd(QStringLiteral("git"), {QStringLiteral("-C"), top,
                                                QStringLiteral("rev-parse"), QStringLiteral("--short"),
                                                QStringLiteral("HEAD")})
                                                     .trimmed());
        if (!runToEnd(QStringLiteral("git"), {QStringLiteral("-C"), top, QStringLiteral("status"),
                                              QStringLiteral("--porcelain"), QStringLiteral("--untracked-files=no")})
                     .isEmpty())
            commit += QStringLiteral(" with uncommitted changes");
        return QStringLiteral("Source: commit ") + commit;
    } catch (const Failure &) {
        return QStringLiteral("Source: not a git checkout");
    }
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const QStringList steps{QStringLiteral("animation"), QStringLiteral("startup"),
                            QStringLiteral("idle"), QStringLiteral("tick"), QStringLiteral("cue")};
    const QString only = !arguments.isEmpty() && steps.contains(arguments.first())
        ? arguments.takeFirst()
        : QString();
    const auto taken = [&](const char *step) {
        return only.isEmpty() || only == QLatin1String(step);
    };
    const QString runs = arguments.isEmpty()
        ? QStringLiteral("30")
        : QString::number(std::max(1, arguments.first().toInt()));
    try {
        QTemporaryDir run(QDir::tempPath() + QStringLiteral("/dornavey-bench.XXXXXX"));
        if (!run.isValid())
            throw Failure(QStringLiteral("no temporary folder"));
        // Not below the busy temporary folder: the folder dialog lists and watches the
        // folders from the home up.
        const QString home = QStringLiteral(DORNAVEY_BUILD_DIR) + QStringLiteral("/bench-home");
        QDir(home).removeRecursively();
        if (!QDir().mkpath(home))
            throw Failure(QStringLiteral("cannot make %1").arg(home));
        qputenv("HOME", home.toLocal8Bit());
        QDir::setCurrent(home);
        const Servers servers(run.path());

        Table table;
        table.note(source());
        table.note(QStringLiteral("Load average at the start: %1 on %2 cores")
                           .arg(QString::fromLatin1(readAll(QStringLiteral("/proc/loadavg")))
                                        .section(QLatin1Char(' '), 0, 2),
                                QString::number(QThread::idealThreadCount())));
        if (taken("animation"))
            table.take(runToEnd(measurer("animation"), {runs}));
        if (taken("startup"))
            startupFigures(table, run.path());
        if (taken("idle"))
            idleFigures(table);
        if (taken("tick"))
            tickFigures(table, run.path());
        if (taken("cue"))
            cueFigures(table);
        std::fputs(qPrintable(table.layOut()), stdout);
        return table.allMet() ? 0 : 1;
    } catch (const Failure &failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 2;
    }
}
