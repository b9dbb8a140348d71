// SPDX-License-Identifier: MIT
#pragma once

#include "core/twips.h"

#include <QString>
#include <QtGlobal>

#include <array>

// The two characters: every fact about them that the program, its demo media and
// its tests use.
namespace mod_media {

// The values of curchar.
inline constexpr qint16 nocharacter = 0;
inline constexpr qint16 pirrow = 1;
inline constexpr qint16 lundek = 2;

// Where a run starts the character's cue: on the tick that shows frame, either
// before that frame is loaded or once it is shown.
struct CueStart
{
    int frame;
    bool beforeLoading;
};

struct Character
{
    qint16 code;
    // Begins the name of every media file of the character.
    const char *stem;
    // Frames in a run, numbered from 0; the last is also the picture at rest.
    int frames;
    CueStart cue;
    // Picture1's place, and Timer1's interval in milliseconds, once the
    // character's command has run.
    twips::Box box;
    int interval;
    // The main window's caption and prompt, in frm_main's translation context.
    const char *caption;
    const char *prompt;
};

inline constexpr std::array<Character, 2> characters{{
    {
        .code = pirrow,
        .stem = "pirrow",
        .frames = 4,
        .cue = {.frame = 0, .beforeLoading = true},
        .box = {240, 720, 1095, 1215},
        .interval = 100,
        .caption = QT_TRANSLATE_NOOP("frm_main", "Pirrow"),
        .prompt = QT_TRANSLATE_NOOP("frm_main", "Click on Pirrow!"),
    },
    {
        .code = lundek,
        .stem = "lundek",
        .frames = 13,
        .cue = {.frame = 1, .beforeLoading = false},
        .box = {480, 1080, 495, 495},
        .interval = 10,
        .caption = QT_TRANSLATE_NOOP("frm_main", "Lundek"),
        .prompt = QT_TRANSLATE_NOOP("frm_main", "Click on Lundek!"),
    },
}};

// The character whose code is code, or nullptr for nocharacter and any other number.
constexpr const Character *findCharacter(qint16 code)
{
    for (const Character &character : characters) {
        if (character.code == code)
            return &character;
    }
    return nullptr;
}

// The row of pirrow or lundek.
constexpr const Character &character(qint16 code)
{
    return *findCharacter(code);
}

constexpr int restFrame(const Character &character)
{
    return character.frames - 1;
}

// The frames of both characters' runs together.
constexpr int allFrames()
{
    int frames = 0;
    for (const Character &character : characters)
        frames += character.frames;
    return frames;
}

// The stem and the frames of the character whose code is code; empty and 0 for
// nocharacter and any other number.
QString stemOf(qint16 code);
int frameCount(qint16 code);
// Whether the tick of a run of character code that shows frame starts the cue
// before loading that frame, or once it is shown.
bool cueBeforeLoading(qint16 code, int frame);
bool cueAfterShowing(qint16 code, int frame);

}
