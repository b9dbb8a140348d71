// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>

namespace appearance {

// The classic forms' font, which the dialogs' layouts were sized for: the desktop's
// larger default would cut off their labels' last lines and their buttons' captions.
inline QFont classicFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    return font;
}

// The classic forms' light grey, of the about window and the folder dialog's text box.
inline constexpr QColor classicGrey(192, 192, 192);

}
