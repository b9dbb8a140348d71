// SPDX-License-Identifier: MIT
#include "appearance/windowicon.h"

#include <QEvent>
#include <QIcon>
#include <QTimer>
#include <QWidget>

namespace appearance {
namespace {

constexpr int afterPaint = 100;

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
            watched->removeEventFilter(this);
            // Well after the paint and the flush to the screen that ends the same update,
            // so that decoding the icon does not compete with the window's first
            // moments on screen; no one reads a title bar's icon within a tenth of a second.
            QTimer::singleShot(afterPaint, this, [this] {
                auto *window = static_cast<QWidget *>(parent());
                window->setWindowIcon(m_icon);
#ifdef Q_OS_WASM
                // The page's compositor draws a title bar's icon only when it paints the
                // window again, not when the icon changes.
                window->update();
#endif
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
    new IconAfterPaint(window, icon);
}

}
