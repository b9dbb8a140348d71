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

constexpr int cueSessions = 8;
constexpr int warmCuesPerSession = 3;
// The reference's mixing period, over which its onset depends on where the tick falls.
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

// Each kind of cue of one player, by the lines of dornavey-bench-cueonset.
using Kinds = std::map<QString, Cues>;

// Whether a click of kind found as many streams open as it should: the device is open for
// a warm cue and closed for a first or closed one; after 5 s of silence, either.
bool asMeant(const QString &kind, int streams)
{
    if (kind == QLatin1String("silent"))
        return true;
    return (streams > 0) == (kind == QLatin1String("warm"));
}

void session(Kinds &kinds, const char *measuring, double lead)
{
    const QByteArray printed = runToEnd(measurer(measuring),
                                        {QLatin1String(Servers::sink) + QStringLiteral(".monitor"),
                                         QString::number(warmCuesPerSession), QString::number(lead, 'f', 3)});
    for (const QByteArray &line : printed.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() != 4)
            continue;
        const QString kind = QString::fromLatin1(fields[0]);
        Cues &cues = kinds[kind];
        cues.rendered.push_back(fields[1].toDouble());
        cues.arrived.push_back(fields[2].toDouble());
        if (asMeant(kind, fields[3].toInt()))
            ++cues.asMeant;
    }
}

void notes(Table &table, const QString &player, const Kinds &kinds)
{
    for (const auto &[kind, cues] : kinds) {
        table.note(QStringLiteral("Cue onset, %1, %2: %3 cues, at the recorder p90 %4, range %5 to %6; rendered "
                                  "at the sink, as the recording's frames tell, median %7; %8 found the device as "
                                  "the row means")
                           .arg(player, kind)
                           .arg(cues.arrived.size())
                           .arg(ms(percentile(cues.arrived, 90)), ms(percentile(cues.arrived, 0)),
                                ms(percentile(cues.arrived, 100)), ms(median(cues.rendered)))
                           .arg(cues.asMeant));
    }
}

}

void cueFigures(Table &table)
{
    // The player against the one it replaced, session by session in turn, so that both
    // meet the machine as it is at the time.
    Kinds player;
    Kinds reference;
    for (int round = 0; round < cueSessions; ++round) {
        // The sessions' first, silent and closed cues at leads spread evenly over one
        // mixing period of the reference.
        const double lead = mixingPeriodMs * round / cueSessions;
        session(reference, "cueonset-sdlmixer", lead);
        session(player, "cueonset", lead);
    }
    const std::pair<const char *, const char *> rows[] = {
        {"warm", "Cue onset, tick to first sound at the recorder, device open, median"},
        {"first", "Cue onset, first cue of a session, median"},
        {"silent", "Cue onset, after 5 s of silence, median"},
        {"closed", "Cue onset, after the device closed, median"},
    };
    // By the cue's first block at the recorder: the player's cue is mixed over what the sink
    // had mixed ahead, which the monitor has sent on already, so the time its first sample
    // was rendered, told from the recording's frames, can come out before the tick.
    for (const auto &[kind, figure] : rows) {
        const Cues &cues = player[QLatin1String(kind)];
        const Cues &before = reference[QLatin1String(kind)];
        const double onset = median(cues.arrived);
        const double was = median(before.arrived);
        table.row(QLatin1String(figure), ms(onset), QStringLiteral("SDL_mixer's device ") + ms(was),
                  ratioText(onset / was), QStringLiteral("<= 0.35"),
                  verdict(onset / was <= 0.35 && cues.asMeant == int(cues.rendered.size())
                          && before.asMeant == int(before.rendered.size())));
    }
    notes(table, QStringLiteral("the player"), player);
    notes(table, QStringLiteral("SDL_mixer's device"), reference);
}

}
