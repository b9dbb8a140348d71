// SPDX-License-Identifier: MIT
#include "event.h"

namespace randomuse {
namespace {

// Turns a flat file number into a character and frame, then into a name such as lundek1.bmp, and
// puts events into words. The numbering follows the rows and frame counts of the characters table,
// which mediaFile and restPictureFile both walk in order, so a change to the scheme has to reach
// both of them and mediaFileCount.
const char *folderName(int folder)
{
    switch (folder) {
    case programMedia:
        return "the program's media folder";
    case spareMedia:
        return "the spare media folder";
    default:
        return "the empty folder";
    }
}

}

MediaFile mediaFile(int file)
{
    for (const CharacterFacts &character : characters) {
        if (file < character.frames)
            return {qint16(character.code), file};
        file -= character.frames;
    }
    // What is left once the 17 frames are taken off is the row of a cue: file 17 gives 0, pirrow's
    // cue, and 18 gives 1, lundek's. File 5 loses only pirrow's 4 and returns above as lundek's
    // frame 1.
    return {qint16(characters.at(file).code), -1};
}

QString mediaFileName(int file)
{
    const MediaFile media = mediaFile(file);
    const QString stem = QLatin1String(facts(media.character).stem);
    return media.frame < 0 ? stem + QStringLiteral(".wav")
                           : stem + QString::number(media.frame) + QStringLiteral(".bmp");
}

int restPictureFile(int character)
{
    int file = 0;
    for (const CharacterFacts &row : characters) {
        // The rest picture is a character's last frame: 0 + 4 - 1 = 3 for pirrow, 4 + 13 - 1 = 16
        // for lundek.
        if (row.code == character)
            return file + row.frames - 1;
        file += row.frames;
    }
    return -1;
}

QString describe(const Event &event)
{
    switch (event.kind) {
    case Event::start:
        return QStringLiteral("start the program, its folder list at %1")
            .arg(folderName(event.folder));
    case Event::click:
        return QStringLiteral("click the picture");
    case Event::tick:
        return QStringLiteral("Timer1 ticks");
    case Event::showPirrow:
        return QStringLiteral("Ctrl+P");
    case Event::showLundek:
        return QStringLiteral("Ctrl+L");
    case Event::about:
        return QStringLiteral("Ctrl+A");
    case Event::done:
        return QStringLiteral("Done in the about window");
    case Event::choose:
        return QStringLiteral("choose %1 in the folder list").arg(folderName(event.folder));
    case Event::ok:
        return QStringLiteral("OK in the folder dialog");
    case Event::setFile: {
        const char *change = event.state == FileState::present ? "put back"
            : event.state == FileState::missing                ? "remove"
                                                               : "damage";
        return QStringLiteral("%1 %2 in %3")
            .arg(QLatin1String(change), mediaFileName(event.file),
                 QLatin1String(folderName(event.folder)));
    }
    }
    return QString();
}

}
