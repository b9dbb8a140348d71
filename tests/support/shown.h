// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

// Whether window has been made and is shown: the program makes its about window
// and its folder dialog only when a handler first shows them.
inline bool isShown(const QWidget *window)
{
    return window && window->isVisible();
}
