// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// What the program asked of the platform since the last reset().
namespace recording {

struct Log
{
    int beeps = 0;
    QStringList messages;
    QStringList cues;
    int soundPreparations = 0;
    int ends = 0;
};

Log &log();
void reset();

// Forgets the log and the shared state an earlier test left behind, has the program
// live in programFolder, and sets Qt up as the program's start does (start/start.h).
void startAfresh(const QString &programFolder);

// The folder programFolder() reports; the test decides where the program lives.
void setProgramFolder(const QString &folder);

}
