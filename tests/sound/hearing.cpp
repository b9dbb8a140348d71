#include "hearing.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdlib>

namespace hearing {

namespace {

// Long enough to hold a whole cycle of either cue, even with two channels interleaved.
constexpr int window = 256;

char levelOf(int peak)
{
    const double level = peak / 32767.0;
    if (level < 0.02)
        return '.';
    if (level < (quiet + loud) / 2)
        return 'q';
    if (level < loud + 0.1)
        return 'l';
    return '!';
}

}

QList<Stretch> listen(const QByteArray &samples)
{
    const auto *data = reinterpret_cast<const qint16 *>(samples.constData());
    const qsizetype count = samples.size() / 2;
    QList<Stretch> stretches;
    int crossings = 0;
    for (qsizetype start = 0; start < count; start += window) {
        const qsizetype end = std::min(count, start + window);
        int peak = 0;
        int windowCrossings = 0;
        for (qsizetype i = start; i < end; ++i) {
            peak = std::max(peak, std::abs(int(data[i])));
            if (i > 0 && (data[i - 1] < 0) != (data[i] < 0))
                ++windowCrossings;
        }
        const char level = levelOf(peak);
        if (stretches.isEmpty() || stretches.last().level != level) {
            stretches.append({level, 0});
            crossings = 0;
        }
        crossings += windowCrossings;
        stretches.last().cycles = crossings / 2;
    }
    return stretches;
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

}
