// SPDX-License-Identifier: MIT
#include "soundstreams.h"

#include <QProcess>
#include <QStringList>

// Counts the lines of pactl's short listing, one for each stream, so empty output gives 0 while a
// pactl that fails gives no value.
std::optional<int> soundStreams()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"),
                                          QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(5000) || pactl.exitStatus() != QProcess::NormalExit
        || pactl.exitCode() != 0)
        return std::nullopt;
    return int(pactl.readAllStandardOutput().count('\n'));
}
