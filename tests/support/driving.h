// SPDX-License-Identifier: MIT
#pragma once

class QKeySequence;
class QWidget;
class frm_main;

// How tests drive the program's windows: by their menu commands, by keys as a user
// presses them, and tick by tick. Each says false, with a warning, when it could not,
// so that a test fails where it stands: QVERIFY(drive::trigger(window, "about")).
namespace drive {

[[nodiscard]] bool trigger(QWidget *window, const char *command);

// Makes window active, as a window manager would on a click, then presses keys in it.
[[nodiscard]] bool press(QWidget *window, const QKeySequence &keys);

// Ticks window by hand until its run stops; false when it is still running after
// ticks ticks, far more than any run takes.
[[nodiscard]] bool tickToEnd(frm_main &window, int ticks = 100);

}
