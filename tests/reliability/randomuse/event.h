// SPDX-License-Identifier: MIT
#pragma once

#include "facts.h"

#include <QString>

#include <array>

namespace randomuse {

// The folders a session knows: the media folder beside the program, a second
// complete media folder elsewhere, and an empty one.
inline constexpr int programMedia = 0;
inline constexpr int spareMedia = 1;
inline constexpr int emptyFolder = 2;
using Folders = std::array<QString, 3>;

// Media files whose state a session changes, numbered: every frame of each
// character in turn, then each character's cue.
inline constexpr int mediaFileCount = [] {
    int files = 0;
    for (const CharacterFacts &character : characters)
        files += character.frames + 1;
    return files;
}();
struct MediaFile
{
    qint16 character;
    // The frame a picture shows; -1 for the cue.
    int frame;
};
MediaFile mediaFile(int file);
QString mediaFileName(int file);
// The number of a character's rest picture.
int restPictureFile(int character);

enum class FileState { present, missing, damaged };

// One thing a user does, or one change to the media under the program's feet.
struct Event
{
    enum Kind {
        start,
        click,
        tick,
        showPirrow,
        showLundek,
        about,
        done,
        choose,
        ok,
        setFile,
    };
    Kind kind;
    // choose and start: the folder; setFile: the folder and the file's new state.
    int folder = 0;
    int file = 0;
    FileState state = FileState::present;
};

QString describe(const Event &event);

}
