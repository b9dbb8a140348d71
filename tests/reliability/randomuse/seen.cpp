// SPDX-License-Identifier: MIT
#include "seen.h"

#include <QDebug>

namespace randomuse {
namespace {

// Compares two Seen values field by field and gives a line of text for each pair that differs. The
// fields are listed by hand in differences, so a field added to Seen goes unchecked until it gets
// a line there too. An empty result means that the two agree.
template<typename T>
void compare(QStringList &out, const char *name, const T &actual, const T &expected)
{
    if (actual == expected)
        return;
    QString line;
    // The temporary QDebug ends with this statement, so line is complete before it is appended.
    // QDebug puts a QString in quotes, which keeps an empty caption visible in the message.
    QDebug(&line).nospace() << name << ": " << actual << ", expected " << expected;
    out.append(line);
}

}

QStringList differences(const Seen &actual, const Seen &expected)
{
    QStringList out;
    compare(out, "main window shown", actual.mainShown, expected.mainShown);
    compare(out, "about window shown", actual.aboutShown, expected.aboutShown);
    compare(out, "folder dialog shown", actual.dialogShown, expected.dialogShown);
    compare(out, "caption", actual.caption, expected.caption);
    compare(out, "prompt", actual.prompt, expected.prompt);
    compare(out, "picture box", actual.pictureBox, expected.pictureBox);
    compare(out, "picture's character", actual.pictureCharacter, expected.pictureCharacter);
    compare(out, "picture's frame", actual.pictureFrame, expected.pictureFrame);
    compare(out, "Timer1 enabled", actual.timerEnabled, expected.timerEnabled);
    compare(out, "Timer1 interval", actual.interval, expected.interval);
    compare(out, "framenum", actual.framenum, expected.framenum);
    compare(out, "curchar", actual.curchar, expected.curchar);
    compare(out, "charname", actual.charname, expected.charname);
    compare(out, "mediapath", actual.mediapath, expected.mediapath);
    compare(out, "Text1", actual.folderText, expected.folderText);
    compare(out, "beeps", actual.beeps, expected.beeps);
    // The count catches what the latest cue can't: the same cue played twice in place of once.
    compare(out, "cues", actual.cues, expected.cues);
    compare(out, "latest cue", actual.lastCue, expected.lastCue);
    compare(out, "message boxes", actual.messages, expected.messages);
    compare(out, "latest message", actual.lastMessage, expected.lastMessage);
    compare(out, "ends", actual.ends, expected.ends);
    return out;
}

}
