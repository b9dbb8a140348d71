// SPDX-License-Identifier: MIT
#include "run.h"

#include <QProcess>
#include <QThread>

namespace bench {

// Runs child programs and waits on conditions for the benchmark, turning a failed start, a bad
// exit or a missed deadline into a thrown Failure.
QByteArray runToEnd(const QString &program, const QStringList &arguments, int timeoutMs)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        throw Failure(QStringLiteral("cannot start %1").arg(program));
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        throw Failure(QStringLiteral("%1 took longer than %2 s").arg(program).arg(timeoutMs / 1000));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        throw Failure(QStringLiteral("%1 %2 failed:\n%3")
                              .arg(program, arguments.join(QLatin1Char(' ')),
                                   QString::fromLocal8Bit(process.readAllStandardError())));
    }
    return process.readAllStandardOutput();
}

void waitFor(double seconds, const QString &what, const std::function<bool()> &done)
{
    // Twenty tries a second: 10 s gives 200 sleeps, with done() asked once more after the last.
    // The time done() itself takes is not counted, so a slow check stretches the limit.
    for (int tries = int(seconds * 20); !done(); --tries) {
        if (tries <= 0)
            throw Failure(QStringLiteral("%1 did not happen within %2 s").arg(what).arg(seconds));
        sleepMs(50);
    }
}

void sleepMs(int milliseconds)
{
    QThread::msleep(ulong(milliseconds));
}

}
