// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

namespace randomuse {

// What a user can see and hear of the program, and the state behind it.
struct Seen
{
    bool mainShown = false;
    bool aboutShown = false;
    bool dialogShown = false;
    QString caption;
    QString prompt;
    QRect pictureBox;
    // The character and frame of the picture in the main window; 0 and -1 for none.
    int pictureCharacter = 0;
    int pictureFrame = -1;
    bool timerEnabled = false;
    int interval = 0;
    int framenum = 0;
    int curchar = 0;
    QString charname;
    QString mediapath;
    QString folderText;
    int beeps = 0;
    // Only the count and the latest: every event is compared, so an older one was
    // compared when it came.
    qsizetype cues = 0;
    QString lastCue;
    qsizetype messages = 0;
    QString lastMessage;
    int ends = 0;
};

// One line for every field that differs: "framenum: 3, expected 0".
QStringList differences(const Seen &actual, const Seen &expected);

}
