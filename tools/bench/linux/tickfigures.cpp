// SPDX-License-Identifier: MIT
#include "benchfiles.h"
#include "figures.h"
#include "run.h"
#include "table.h"

namespace bench {
namespace {

// Handed to the measurer as its tick count and used again as the divisor, so that both stay equal.
constexpr int costTicks = 20;

// Instructions inside one measured function per callgrind run, over costTicks calls.
double instructionsPerCall(const QString &function, const QString &run)
{
    // The function's name keeps the two runs' output files apart.
    const QString out = run + QStringLiteral("/callgrind.") + function;
    runToEnd(QStringLiteral("valgrind"),
             {QStringLiteral("--tool=callgrind"), QStringLiteral("--collect-atstart=no"),
              QStringLiteral("--toggle-collect=*%1*").arg(function), QStringLiteral("--callgrind-out-file=") + out,
              measurer("tickcost"), QString::number(costTicks)});
    for (const QByteArray &line : readAll(out).split('\n')) {
        // Only the measured calls were collected, so the total covers them without the warm-up:
        // 5000000 over 20 calls gives 250000 a call.
        if (line.startsWith("totals:"))
            return line.mid(7).trimmed().toDouble() / costTicks;
    }
    throw Failure(QStringLiteral("no totals in %1").arg(out));
}

}

void tickFigures(Table &table, const QString &run)
{
    const double tick = instructionsPerCall(QStringLiteral("measuredTick"), run);
    const double bare = instructionsPerCall(QStringLiteral("measuredBareLoad"), run);
    // A ratio of 1.1 lets the handler spend a tenth more than the bare load: 108 against 100
    // passes, 111 does not.
    table.ratioRow(QStringLiteral("Tick handler, instructions per frame"), QString::number(tick, 'f', 0),
                   QStringLiteral("bare load ") + QString::number(bare, 'f', 0), tick / bare, 1.1);
}

}
