// SPDX-License-Identifier: MIT
#include "platform/web/viewportfit.h"

#include "controls/placement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <emscripten.h>

// The page's viewportNeeds(width, height), when it has one: 0 by 0 when every window fits.
EM_JS(void, dornavey_viewport_needs, (int width, int height), {
    if (Module['viewportNeeds'])
        Module['viewportNeeds'](width, height);
});

namespace platform {
namespace {

// Events and screen changes only start m_check; check() does the moving and reporting later, from
// the event loop. Restarting a timer that already runs just puts it off, so a burst of events ends
// in one pass.
class ViewportFit : public QObject
{
public:
    explicit ViewportFit(QObject *parent)
        : QObject(parent)
    {
        m_check.setSingleShot(true);
        m_check.setInterval(0);
        connect(&m_check, &QTimer::timeout, this, &ViewportFit::check);
        if (QScreen *screen = QGuiApplication::primaryScreen())
            connect(screen, &QScreen::availableGeometryChanged, &m_check, qOverload<>(&QTimer::start));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Resize:
            // The filter sits on the application, so events of child widgets and of objects that
            // are no widgets pass here too; the type test must come before the cast.
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
                m_check.start();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A window that the viewport has left behind is moved back as little as
    // brings it wholly into view, as the windows are placed when they show.
    void check()
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect room = screen->availableGeometry();
        QSize needed(0, 0);
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            const QRect frame = window->frameGeometry();
            const QPoint placed = controls::placedOnScreen(frame, room, screen->devicePixelRatio());
            // A move raises none of the three events watched above, so this does not set off
            // another check.
            if (placed != frame.topLeft())
                window->move(placed);
            // Width and height grow separately: in a room of 800 by 600, frames of 900 by 300 and
            // 400 by 700 need 900 by 700.
            if (frame.width() > room.width() || frame.height() > room.height())
                needed = needed.expandedTo(frame.size());
        }
        // The page hears of changes only. Once all windows fit again, 0 by 0 goes out and takes
        // back the earlier size.
        if (needed != m_reported) {
            m_reported = needed;
            dornavey_viewport_needs(needed.width(), needed.height());
        }
    }

    QTimer m_check;
    QSize m_reported {0, 0};
};

}

void reportViewportFit()
{
    // The application object must exist by now: it is what the filter watches and the parent that
    // deletes it.
    QCoreApplication::instance()->installEventFilter(new ViewportFit(QCoreApplication::instance()));
}

}
