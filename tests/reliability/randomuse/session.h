// SPDX-License-Identifier: MIT
#pragma once

#include "event.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <random>

namespace randomuse {

struct Divergence
{
    // The events done, the last being the one after which program and model differ.
    QList<Event> events;
    QStringList differences;
};

struct Episode
{
    qsizetype events = 0;
    std::optional<Divergence> divergence;
    // How often the session went down the less common paths.
    int beeps = 0;
    qsizetype messages = 0;
    qsizetype cues = 0;
};

// A fresh program and model, then up to length random events that a user could do
// at each point, compared after every one; ends at the first divergence.
Episode runEpisode(std::mt19937 &random, int length);

// The same on a fresh program, leaving out what a user cannot do at that point.
std::optional<Divergence> replay(const QList<Event> &events);

// Leaves out events, in ever smaller stretches, as long as program and model still
// differ; at most maxReplays runs.
Divergence shrink(Divergence divergence, int maxReplays);

}
