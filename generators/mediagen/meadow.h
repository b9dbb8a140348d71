// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

// The meadow that Pirrow stands on, in his frames and in the about picture alike.
namespace mediagen::meadow {

constexpr QColor cloud(252, 253, 255);
constexpr QColor grass(124, 198, 96);
constexpr QColor grassDark(92, 166, 72);

}
