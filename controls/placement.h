// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace controls {

// Where a window whose frame is frame goes so as to lie wholly on available, moved
// as little as that takes; one larger than available is put at available's top or left
// edge, so that its title bar and the start of its controls are in sight. scale is the
// screen's device pixels per logical pixel.
QPoint placedOnScreen(const QRect &frame, const QRect &available, qreal scale = 1);

// Puts window at designed, the top-left corner of its frame in Qt's logical pixels;
// each time it is shown, it is moved as little as puts it wholly on its screen's
// available area, so a scaled or small screen shows it whole where it can.
void placeWindow(QWidget *window, QPoint designed);

}
