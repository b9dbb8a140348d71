// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <chrono>
#include <vector>

namespace bench {

// Milliseconds on the steady clock, which is CLOCK_MONOTONIC here, the clock that
// PulseAudio and Qt's timers run on too.
inline double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> values);
// Nearest rank: the smallest value that at least p percent of the values do not exceed.
double percentile(std::vector<double> values, double p);

QString ms(double milliseconds);

// One row of the benchmark's table, tab-separated; dornavey-bench lays the table out.
void printRow(const QString &figure, const QString &value, const QString &reference,
              double ratio, const QString &target, bool meets);
// A line dornavey-bench prints under the table.
void printNote(const QString &text);

[[noreturn]] void fail(const QString &why);

}
