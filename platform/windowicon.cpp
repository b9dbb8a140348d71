/*
 * Delays a window's icon until its first paint is done, through a helper that filters the window's
 * events, sets the icon from a zero-delay timer and then deletes itself.
 */
#include "platform/windowicon.h"

#include <QEvent>
#include <QIcon>
#include <QTimer>
#include <QWidget>

namespace platform {
namespace {

class IconAfterPaint : public QObject
{
public:
    IconAfterPaint(QWidget *window, const QIcon &icon)
        : QObject(window)
        , m_icon(icon)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // Later paints must not queue the icon again.
            watched->removeEventFilter(this);
            // After the paint, and the flush to the screen that ends the same update.
            QTimer::singleShot(0, this, [this] {
                static_cast<QWidget *>(parent())->setWindowIcon(m_icon);
                deleteLater();
            });
        }
        return false;
    }

private:
    QIcon m_icon;
};

}

void setWindowIconAfterFirstPaint(QWidget *window, const QIcon &icon)
{
    // The window owns the helper, so one closed and deleted unpainted takes it along.
    new IconAfterPaint(window, icon);
}

}
