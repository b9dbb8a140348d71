// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace bench {

// Ends the benchmark with its message; the servers are stopped on the way out.
struct Failure : std::runtime_error
{
    explicit Failure(const QString &why) : std::runtime_error(why.toStdString()) {}
};

// Runs program to its end from the current folder and gives what it printed. Throws
// Failure, with what it printed on stderr, when it fails or runs past timeoutMs.
QByteArray runToEnd(const QString &program, const QStringList &arguments,
                    int timeoutMs = 10 * 60 * 1000);

// Asks done() every 50 ms until it holds; throws Failure naming what after seconds.
void waitFor(double seconds, const QString &what, const std::function<bool()> &done);

void sleepMs(int milliseconds);

}
