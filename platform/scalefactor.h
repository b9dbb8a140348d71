// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace platform {

// Qt takes QT_SCALE_FACTOR as it comes: a factor of 0, below 0, not a number, or too
// large for any window to fit a screen leaves the program without a window it can show,
// or crashes it once one is painted. Such a factor is taken out of the environment
// before the application object reads it; the answer is the line that says so, for
// standard error. An empty value is as good as none and is left to Qt.
std::optional<std::string> dropUnusableScaleFactor();

}
