// SPDX-License-Identifier: MIT
#pragma once

class QIcon;
class QWidget;

namespace appearance {

// Gives window its icon a moment after the window has first been drawn. On X11 a window hands
// every size of its icon to the window manager, decoded, as it is first shown; the
// title bar can wait those few milliseconds, the first sight of the window need not.
void setWindowIconAfterFirstPaint(QWidget *window, const QIcon &icon);

}
