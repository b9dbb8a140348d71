// SPDX-License-Identifier: MIT
#pragma once

class QString;

namespace platform {

// The caption of every message box.
inline constexpr char applicationTitle[] = "Dornavey Animation";

void beep();

// Modal; one OK button, no icon, captioned with the application title.
void messageBox(const QString &text);

// The folder that holds the program, without a trailing separator unless it is the root;
// empty when the system cannot tell.
QString programFolder();

// Ends the program at once: no further handler runs and nothing is saved.
void endProgram();

}
