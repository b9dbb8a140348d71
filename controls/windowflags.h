// SPDX-License-Identifier: MIT
#pragma once

#include <Qt>

namespace controls {

// A window of kind whose title bar holds its caption, the system menu and the close
// button only: no What's This, minimise or maximise button.
inline Qt::WindowFlags captionAndCloseOnly(Qt::WindowType kind)
{
    return kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint;
}

}
