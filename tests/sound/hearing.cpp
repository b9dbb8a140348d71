// SPDX-License-Identifier: MIT
#include "hearing.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdlib>

namespace hearing {

namespace {

// Long enough to hold a whole cycle of either cue, even with two channels interleaved.
constexpr int window = 256;
// Fewer samples than this do not show a cue's peak, so they take their neighbours' level.
constexpr int fewest = window / 2;
constexpr int floor = 32767 / 50;
// A run this long below the floor is silence: a cue passes zero within a sample or two.
constexpr int silentRun = 8;
// The longest dropout a busy machine puts into a cue: 0.2 s of 44.1 kHz samples.
constexpr qsizetype longestDropout = 8820;
// The level of too little of a cue to tell which.
constexpr char undecided = '?';

char levelOf(int peak)
{
    const double level = peak / 32767.0;
    if (level < quiet / 2)
        return undecided;
    if (level < (quiet + loud) / 2)
        return 'q';
    if (level < loud + 0.1)
        return 'l';
    return '!';
}

// Marks the samples that lie in runs of silence.
QList<bool> silentSamples(const qint16 *data, qsizetype count)
{
    QList<bool> silent(count, false);
    qsizetype runStart = 0;
    for (qsizetype i = 0; i <= count; ++i) {
        if (i < count && std::abs(int(data[i])) < floor)
            continue;
        if (i - runStart >= silentRun)
            std::fill(silent.begin() + runStart, silent.begin() + i, true);
        runStart = i + 1;
    }
    return silent;
}

struct Window
{
    char level;
    int crossings;
    qsizetype first; // the first and one past the last sounding sample
    qsizetype last;
};

Window hear(const qint16 *data, const QList<bool> &silent, qsizetype start, qsizetype end)
{
    Window heard{'.', 0, -1, -1};
    int peak = 0;
    int sounding = 0;
    for (qsizetype i = start; i < end; ++i) {
        if (silent[i])
            continue;
        ++sounding;
        peak = std::max(peak, std::abs(int(data[i])));
        if (heard.first < 0)
            heard.first = i;
        heard.last = i + 1;
        if (i > 0 && !silent[i - 1] && (data[i - 1] < 0) != (data[i] < 0))
            ++heard.crossings;
    }
    if (sounding > 0)
        heard.level = sounding < fewest ? undecided : levelOf(peak);
    return heard;
}

void append(QList<Stretch> &stretches, int &crossings, const Window &heard, qsizetype start,
            qsizetype end)
{
    const bool sound = heard.level != '.';
    const qsizetype begin = sound ? heard.first : start;
    const qsizetype last = sound ? heard.last : end;
    if (stretches.isEmpty() || stretches.last().level != heard.level) {
        stretches.append({heard.level, 0, begin, last});
        crossings = 0;
    }
    crossings += heard.crossings;
    stretches.last().cycles = crossings / 2;
    stretches.last().end = last;
}

// Undecided scraps join the sound before them, or after them at the start; a scrap that
// follows silence is the start of the sound after it.
void settle(QList<Stretch> &stretches)
{
    const auto decided = [&](qsizetype j) {
        return stretches[j].level != '.' && stretches[j].level != undecided;
    };
    for (qsizetype i = 0; i < stretches.size(); ++i) {
        if (stretches[i].level != undecided)
            continue;
        if (i > 0 && stretches[i - 1].level == '.' && i + 1 < stretches.size() && decided(i + 1)) {
            stretches[i].level = stretches[i + 1].level;
            continue;
        }
        qsizetype j = i - 1;
        while (j >= 0 && !decided(j))
            --j;
        if (j < 0) {
            j = i + 1;
            while (j < stretches.size() && !decided(j))
                ++j;
        }
        stretches[i].level = j < stretches.size() ? stretches[j].level : 'q';
    }
}

// Drops the silences short enough to be dropouts between two sounds, and joins what is
// then side by side at one level.
QList<Stretch> bridge(const QList<Stretch> &stretches)
{
    QList<Stretch> joined;
    for (qsizetype i = 0; i < stretches.size(); ++i) {
        const Stretch &stretch = stretches[i];
        const bool inside = i > 0 && i + 1 < stretches.size();
        if (stretch.level == '.' && inside && stretch.end - stretch.begin <= longestDropout)
            continue;
        if (!joined.isEmpty() && joined.last().level == stretch.level) {
            joined.last().cycles += stretch.cycles;
            joined.last().end = stretch.end;
            continue;
        }
        joined.append(stretch);
    }
    return joined;
}

}

QList<Stretch> listen(const QByteArray &samples)
{
    const auto *data = reinterpret_cast<const qint16 *>(samples.constData());
    const qsizetype count = samples.size() / 2;
    const QList<bool> silent = silentSamples(data, count);
    QList<Stretch> stretches;
    int crossings = 0;
    for (qsizetype start = 0; start < count; start += window) {
        const qsizetype end = std::min(count, start + window);
        append(stretches, crossings, hear(data, silent, start, end), start, end);
    }
    settle(stretches);
    return bridge(stretches);
}

QByteArray levels(const QList<Stretch> &stretches)
{
    QByteArray heard;
    for (const Stretch &stretch : stretches)
        heard.append(stretch.level);
    while (heard.startsWith('.'))
        heard.remove(0, 1);
    while (heard.endsWith('.'))
        heard.chop(1);
    return heard;
}

int cycles(const QList<Stretch> &stretches, char level)
{
    int total = 0;
    for (const Stretch &stretch : stretches) {
        if (stretch.level == level)
            total += stretch.cycles;
    }
    return total;
}

qsizetype span(const QList<Stretch> &stretches, char level)
{
    qsizetype total = 0;
    for (const Stretch &stretch : stretches) {
        if (stretch.level == level)
            total += stretch.end - stretch.begin;
    }
    return total;
}

qsizetype longestSilenceWithin(const QByteArray &samples)
{
    const auto *data = reinterpret_cast<const qint16 *>(samples.constData());
    const qsizetype count = samples.size() / 2;
    const QList<bool> silent = silentSamples(data, count);
    qsizetype first = 0;
    while (first < count && silent[first])
        ++first;
    qsizetype last = count;
    while (last > first && silent[last - 1])
        --last;
    qsizetype longest = 0;
    qsizetype run = 0;
    for (qsizetype i = first; i < last; ++i) {
        run = silent[i] ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

}
