// SPDX-License-Identifier: MIT
#include "platform/web/straypointer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <emscripten.h>

namespace platform {
namespace {

// Qt gives a mouse event to the window under it, taking a window's frame and
// five pixels round it, or else to the last window that had one. Before any
// window has had one, or once that window is gone, an event over the bare
// screen has no window to go to: it goes nowhere, as on a desktop, but without
// reaching Qt, which would warn on every load and every resize of the page.
QPointer<QWindow> lastUnderMouse;

QWindow *windowAt(QPoint point)
{
    const QMargins nearby(5, 5, 5, 5);
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && window->frameGeometry().marginsAdded(nearby).contains(point))
            return window;
    }
    return nullptr;
}

}

}

// Whether Qt has a window to give a mouse event at (x, y) of the screen to.
extern "C" EMSCRIPTEN_KEEPALIVE int dornavey_pointer_has_window(int x, int y, int press)
{
    using namespace platform;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QPoint point = (screen ? screen->geometry().topLeft() : QPoint()) + QPoint(x, y);
    if (QWindow *window = windowAt(point))
        lastUnderMouse = window;
    if (lastUnderMouse)
        return 1;
    // A press beside a menu still closes it.
    if (press && QApplication::activePopupWidget())
        QApplication::activePopupWidget()->close();
    return 0;
}

// Before Qt's own handlers on the screen's canvas, which see the event after the
// window's capturing listeners. The mouse's entry into the canvas is kept back
// with the rest, and given to Qt just before the first event that Qt takes, so
// that Qt knows the mouse is in the canvas as when it had seen the entry itself.
EM_JS(void, dornavey_watch_stray_pointers, (), {
    const screens = Module['qtContainerElements'] || [];
    let enteredUnseen = false;
    for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointerenter', 'pointerleave']) {
        window.addEventListener(type, function(event) {
            if (event.pointerType !== 'mouse' || !screens.includes(event.target))
                return;
            if (_dornavey_pointer_has_window(event.offsetX, event.offsetY, event.type === 'pointerdown')) {
                if (enteredUnseen && event.type !== 'pointerenter') {
                    enteredUnseen = false;
                    event.target.dispatchEvent(new PointerEvent('pointerenter', event));
                }
                return;
            }
            event.stopImmediatePropagation();
            if (event.type === 'pointerenter' || event.type === 'pointerleave')
                enteredUnseen = event.type === 'pointerenter';
        }, true);
    }
});

namespace platform {

void dropStrayPointerEvents()
{
    dornavey_watch_stray_pointers();
}

}
