// SPDX-License-Identifier: MIT
#include "benchfiles.h"
#include "figures.h"
#include "run.h"
#include "servers.h"
#include "stats.h"
#include "table.h"

#include "platform/linux/sdlsound/mixerdevice.h"

#include <map>

namespace bench {
namespace {

constexpr int cueSessions = 12;
constexpr int warmCuesPerSession = 3;
// Starting with 1000.0 keeps the whole calculation in floating point, even where both constants
// are integers.
constexpr double mixingPeriodMs = 1000.0 * platform::mixingFrames / platform::deviceRate;

// Times in milliseconds from the tick, one entry a cue in both lists. asMeant can at most reach
// their size, and a row passes only when it does.
struct Cues
{
    std::vector<double> rendered;
    std::vector<double> arrived;
    // Cues whose click found the device in the state the row is about.
    int asMeant = 0;
};

}

void cueFigures(Table &table)
{
    std::map<QString, Cues> kinds;
    // Each session is a new process, so each has a true first cue: 12 first, 36 warm and 12 closed
    // cues in all. Session 3 leads by a quarter of the period and session 11 by eleven twelfths; a
    // full period would repeat the phase of session 0.
    for (int session = 0; session < cueSessions; ++session) {
        // The sessions' first and closed cues at leads spread evenly over one mixing period.
        const double lead = mixingPeriodMs * session / cueSessions;
        const QByteArray printed = runToEnd(measurer("cueonset"),
                                            {QLatin1String(Servers::sink) + QStringLiteral(".monitor"),
                                             QString::number(warmCuesPerSession), QString::number(lead, 'f', 3)});
        for (const QByteArray &line : printed.split('\n')) {
            // The text after the last newline is empty and splits into one field, so the count of
            // four skips it.
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() != 4)
                continue;
            const QString kind = QString::fromLatin1(fields[0]);
            Cues &cues = kinds[kind];
            cues.rendered.push_back(fields[1].toDouble());
            cues.arrived.push_back(fields[2].toDouble());
            const bool open = fields[3].toInt() > 0;
            // Warm cues should find a stream open, the other kinds none. A closed cue with 0
            // streams compares false with false and counts; with 1 stream it does not.
            if (open == (kind == QLatin1String("warm")))
                ++cues.asMeant;
        }
    }
    const Cues &warm = kinds[QStringLiteral("warm")];
    const double warmMedian = median(warm.rendered);
    // One warm cue that found the device closed fails the row whatever the median, because its
    // time measures something else.
    table.row(QStringLiteral("Cue onset, tick to first sound at the sink, device open, median"), ms(warmMedian),
              QStringLiteral("40 ms budget"), ratioText(warmMedian / 40), QStringLiteral("<= 40 ms"),
              verdict(warmMedian <= 40 && warm.asMeant == int(warm.rendered.size())));
    // Judges a kind by its ratio to the warm median: with 30 ms warm, 36 ms gives 1.2 and passes,
    // 39 ms gives 1.3 and fails.
    const auto against = [&](const QString &kind, const QString &figure) {
        const Cues &cues = kinds[kind];
        const double onset = median(cues.rendered);
        table.row(figure, ms(onset), QStringLiteral("device open ") + ms(warmMedian),
                  ratioText(onset / warmMedian), QStringLiteral("<= 1.25"),
                  verdict(onset / warmMedian <= 1.25 && cues.asMeant == int(cues.rendered.size())));
    };
    against(QStringLiteral("first"), QStringLiteral("Cue onset, first cue of a session, median"));
    against(QStringLiteral("closed"), QStringLiteral("Cue onset, after 5 s of silence (device closed), median"));
    // The map is sorted by name, so the notes come as closed, first, warm. By nearest rank,
    // percentiles 0 and 100 are the smallest and the largest value.
    for (const auto &[kind, cues] : kinds) {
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

}
