// SPDX-License-Identifier: MIT
#pragma once

#include "event.h"
#include "seen.h"

#include <array>

namespace randomuse {

// What the program should do, told from its rules alone: which windows show,
// what they show and what the user hears, for every event a user can cause.
struct UserModel
{
    UserModel(const QString &programFolder, const Folders &folders);

    // Whether a user can do it now: a hidden window takes no commands, a disabled
    // timer does not tick, and the program starts once.
    bool enabled(const Event &event) const;
    void apply(const Event &event);
    Seen seen() const { return state; }

    QString programFolder;
    Folders folders;
    // The program's media folder and the spare one; the empty folder stays empty.
    std::array<std::array<FileState, mediaFileCount>, 2> files{};
    bool started = false;
    QString listFolder;
    Seen state;

private:
    bool loads(const QString &path) const;
    void showPicture(const QString &path);
    void failed();
    void select(int character);
    void cue();
};

}
