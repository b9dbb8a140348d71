// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

#include <algorithm>
#include <array>

namespace randomuse {

// The two characters as a user meets them, written down here apart from the program's
// own table, so that a wrong row there shows as a difference instead of being echoed.
struct CharacterFacts
{
    // The value of curchar while the character is in the window.
    int code;
    const char *stem;
    int frames;
    // The tick that shows this frame starts the cue, before loading it or once it is shown.
    int cueFrame;
    bool cueBeforeLoading;
    // Picture1's place in pixels, and Timer1's interval in milliseconds.
    QRect box;
    int interval;
    const char *caption;
    const char *prompt;
};

inline constexpr int pirrow = 1;
inline constexpr int lundek = 2;

inline constexpr std::array<CharacterFacts, 2> characters{{
    {pirrow, "pirrow", 4, 0, true, QRect(16, 48, 73, 81), 100, "Pirrow", "Click on Pirrow!"},
    {lundek, "lundek", 13, 1, false, QRect(32, 72, 33, 33), 10, "Lundek", "Click on Lundek!"},
}};

// The facts of pirrow or lundek; nullptr for any other number.
constexpr const CharacterFacts *findFacts(int code)
{
    const auto found = std::ranges::find(characters, code, &CharacterFacts::code);
    return found == characters.end() ? nullptr : &*found;
}

constexpr const CharacterFacts &facts(int code)
{
    return *findFacts(code);
}

}
