// SPDX-License-Identifier: MIT
#include "session.h"

#include "rig.h"
#include "seen.h"
#include "usermodel.h"

namespace randomuse {
namespace {

// Plays random or recorded events on the program and on a model of it side by side, and stops at
// the first difference. runEpisode and replay differ only in the source of events they hand to
// run, which builds a fresh Rig and UserModel each time. shrink calls replay again and again to
// cut a failing list down. Random choices draw from the caller's generator alone, so its state
// decides which events an episode gets.
bool chance(std::mt19937 &random, double p)
{
    return std::bernoulli_distribution(p)(random);
}

int pick(std::mt19937 &random, int count)
{
    return std::uniform_int_distribution<int>(0, count - 1)(random);
}

// Mostly the program's own media folder; restores what is gone more often than it
// breaks something, so that runs get through as well as fail.
Event fileChange(std::mt19937 &random, const UserModel &model)
{
    Event event{Event::setFile};
    event.folder = chance(random, 0.75) ? programMedia : spareMedia;
    QList<int> gone;
    for (int file = 0; file < mediaFileCount; ++file) {
        if (model.files[event.folder][file] != FileState::present)
            gone.append(file);
    }
    if (!gone.isEmpty() && chance(random, 0.7)) {
        event.file = gone[pick(random, int(gone.size()))];
        event.state = FileState::present;
        return event;
    }
    // The rest pictures decide the most, so they go more often than their share.
    const int restPictures[] = {restPictureFile(pirrow), restPictureFile(lundek)};
    // Each rest picture comes up with a chance of 0.3 / 2 + 0.7 / 19, about 0.19, against 1 / 19,
    // about 0.05, for an even draw.
    event.file = chance(random, 0.3) ? restPictures[pick(random, 2)] : pick(random, mediaFileCount);
    event.state = chance(random, 0.5) ? FileState::missing : FileState::damaged;
    return event;
}

Event nextEvent(std::mt19937 &random, const UserModel &model)
{
    if (!model.started) {
        if (chance(random, 0.25))
            return fileChange(random, model);
        return {Event::start, pick(random, 3)};
    }
    struct Weighted
    {
        Event event;
        double weight;
    };
    // Weights count only against the other enabled choices. The entries for choose and setFile
    // stand for their kind; their details are drawn once the kind is picked.
    const Weighted choices[] = {
        {{Event::tick}, 12},      {{Event::click}, 3},   {{Event::showPirrow}, 1},
        {{Event::showLundek}, 1}, {{Event::about}, 0.4}, {{Event::done}, 0.6},
        {{Event::choose}, 1},     {{Event::ok}, 1.5},    {{Event::setFile}, 0.25},
    };
    double total = 0;
    for (const Weighted &choice : choices)
        total += model.enabled(choice.event) ? choice.weight : 0;
    double at = std::uniform_real_distribution<double>(0, total)(random);
    for (const Weighted &choice : choices) {
        if (!model.enabled(choice.event))
            continue;
        // With only tick, click and setFile enabled the total is 15.25; a draw of 13 leaves 1
        // after tick's 12 and falls below zero at click's 3, so click is chosen.
        at -= choice.weight;
        if (at > 0)
            continue;
        if (choice.event.kind == Event::setFile)
            return fileChange(random, model);
        if (choice.event.kind == Event::choose)
            return {Event::choose, pick(random, 3)};
        return choice.event;
    }
    // Reached if nothing is enabled or if rounding leaves a little above zero after the last
    // weight.
    return fileChange(random, model);
}

// Runs events from next() until it gives none or the two differ.
template<typename Next> Episode run(Next next)
{
    Rig rig;
    UserModel model(rig.programFolder(), rig.folders());
    Episode episode;
    QList<Event> done;
    while (const std::optional<Event> event = next(model)) {
        // Matters for replay: with earlier events cut out, a later one may no longer be possible.
        // It is skipped and left out of done.
        if (!model.enabled(*event))
            continue;
        model.apply(*event);
        rig.apply(*event);
        done.append(*event);
        ++episode.events;
        // File changes made before the start have no window to show in, so comparing waits.
        if (!model.started)
            continue;
        const QStringList differences = randomuse::differences(rig.seen(), model.seen());
        if (!differences.isEmpty()) {
            episode.divergence = Divergence{done, differences};
            break;
        }
    }
    episode.beeps = model.seen().beeps;
    episode.messages = model.seen().messages;
    episode.cues = model.seen().cues;
    return episode;
}

}

Episode runEpisode(std::mt19937 &random, int length)
{
    int left = length;
    return run([&](const UserModel &model) -> std::optional<Event> {
        if (left-- <= 0)
            return std::nullopt;
        return nextEvent(random, model);
    });
}

std::optional<Divergence> replay(const QList<Event> &events)
{
    qsizetype at = 0;
    return run([&](const UserModel &) -> std::optional<Event> {
               if (at == events.size())
                   return std::nullopt;
               return events[at++];
           })
        .divergence;
}

Divergence shrink(Divergence divergence, int maxReplays)
{
    int replays = 0;
    // For 8 events the stretches are 4, 2 and 1. A single event gives 0, so it is returned as it
    // came.
    for (qsizetype stretch = divergence.events.size() / 2; stretch >= 1 && replays < maxReplays;) {
        bool shorter = false;
        for (qsizetype from = 0; from < divergence.events.size() && replays < maxReplays;) {
            QList<Event> fewer = divergence.events;
            fewer.remove(from, std::min(stretch, fewer.size() - from));
            ++replays;
            // Any difference counts, even another than the one passed in.
            if (std::optional<Divergence> still = replay(fewer)) {
                // The replay's own list is taken, not fewer, as it may be shorter still: it ends
                // at the first difference and omits skipped events. from stays put, because later
                // events have moved up into the gap.
                divergence = *still;
                shorter = true;
            } else {
                from += stretch;
            }
        }
        // A pass that removed something is repeated at the same length, since one removal can make
        // another possible.
        if (!shorter)
            stretch /= 2;
    }
    return divergence;
}

}
