// SPDX-License-Identifier: MIT
#include "controls/placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace controls {
namespace {

// Qt rounds a screen of 640 device pixels at a scale of 1.5 to 427 logical pixels,
// of which a window can use 426 without its last device pixel falling off.
int wholeLength(int logical, qreal scale)
{
    // The ceiling finds the fewest device pixels that round to logical, and the floor the whole
    // logical pixels within them: 427 at 1.5 gives 639.75, so 640, then 426.67, so 426.
    return int(std::floor(std::ceil((logical - 0.5) * scale) / scale));
}

int placedAlong(int at, int length, int start, int available)
{
    // The start wins over the end, so max comes last: at 300 with length 200 on 0 to 426 moves to
    // 226, but length 500 gives -74 and so 0.
    return std::max(start, std::min(at, start + available - length));
}

class KeepOnScreen : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto *window = static_cast<QWidget *>(watched);
        const QRect frame = window->frameGeometry();
        // The frame's centre picks the screen; when it lies on none, the window's own screen
        // serves.
        QScreen *screen = QGuiApplication::screenAt(frame.center());
        if (!screen)
            screen = window->screen();
        if (screen) {
            const QPoint placed = placedOnScreen(frame, screen->availableGeometry(),
                                                 screen->devicePixelRatio());
            if (placed != frame.topLeft())
                window->move(placed);
        }
        // False lets the window handle its Show event as usual.
        return false;
    }
};

}

QPoint placedOnScreen(const QRect &frame, const QRect &available, qreal scale)
{
    return QPoint(placedAlong(frame.left(), frame.width(), available.left(),
                              wholeLength(available.width(), scale)),
                  placedAlong(frame.top(), frame.height(), available.top(),
                              wholeLength(available.height(), scale)));
}

void placeWindow(QWidget *window, QPoint designed)
{
    window->move(designed);
    // The window owns the filter, so both go together.
    window->installEventFilter(new KeepOnScreen(window));
}

}
