// SPDX-License-Identifier: MIT
#include "stats.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace bench {

// Reduces timing samples to a median or percentile and prints results as tab-separated rows, with
// notes led by #. Both statistics sort their own copy, so the caller's order stays, and give NAN
// for no samples.
double median(std::vector<double> values)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    // Nearest rank, counted from 1: of 20 values, p = 90 gives rank 18, index 17. For p = 0 the
    // rank is 0, which the clamp raises to 1, the smallest value.
    const auto rank = size_t(std::ceil(p / 100 * double(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

QString ms(double milliseconds)
{
    return QString::number(milliseconds, 'f', milliseconds < 10 ? 3 : 2) + QStringLiteral(" ms");
}

void printRow(const QString &figure, const QString &value, const QString &reference,
              double ratio, const QString &target, bool meets)
{
    QStringList cells;
    cells << figure << value << reference << QString::number(ratio, 'f', 3) << target
          << (meets ? QStringLiteral("yes") : QStringLiteral("NO"));
    const QString line = cells.join(QLatin1Char('\t'));
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

void printNote(const QString &text)
{
    std::printf("# %s\n", qPrintable(text));
    std::fflush(stdout);
}

void fail(const QString &why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    // _Exit runs no destructors and need not flush, so buffered output is written first.
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

}
