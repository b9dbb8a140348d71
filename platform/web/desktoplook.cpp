// SPDX-License-Identifier: MIT
#include "platform/web/desktoplook.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace platform {
namespace {

class DesktopLook : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Polish)
            askForCondensedWidth(widget);
        else if (event->type() == QEvent::Show)
            keepSize(widget);
        else if (event->type() == QEvent::WindowActivate && widget->isWindow())
            noteActivated(widget);
        else if (event->type() == QEvent::Hide && widget->isWindow())
            activateAnother(widget);
        return false;
    }

private:
    void noteActivated(QWidget *window)
    {
        m_activated.removeIf([window](const QPointer<QWidget> &seen) {
            return seen.isNull() || seen == window;
        });
        m_activated.append(window);
    }

    // A desktop's window manager gives the keyboard to the window used before when
    // the active one goes; Qt on the web leaves no window active, and the keys go nowhere.
    void activateAnother(QWidget *hidden)
    {
        if (QApplication::activeWindow() && QApplication::activeWindow() != hidden)
            return;
        for (auto it = m_activated.crbegin(); it != m_activated.crend(); ++it) {
            QWidget *window = *it;
            if (window && window != hidden && window->isVisible()) {
                // Once the hidden window has let go of the focus.
                QMetaObject::invokeMethod(window, [window] { window->activateWindow(); },
                                          Qt::QueuedConnection);
                return;
            }
        }
    }

    // Qt on the web shows every window but a dialog full screen, as on a phone.
    // The toy's windows keep the sizes and places they were made with.
    static void keepSize(QWidget *widget)
    {
        if (widget->isWindow() && widget->windowState().testFlag(Qt::WindowFullScreen))
            widget->setWindowState(widget->windowState() & ~Qt::WindowFullScreen);
    }

    // Qt on the web names a font by its family alone and keeps its width apart:
    // the stand-in that appearance/fonts.cpp names "DejaVu Sans Condensed" is here
    // "DejaVu Sans" of condensed width, so the faces it stands in for ask for
    // that width too, and the texts keep to the boxes made for them.
    static void askForCondensedWidth(QWidget *widget)
    {
        static const QStringList narrowFaces = {QStringLiteral("MS Sans Serif"),
                                                QStringLiteral("Tahoma")};
        QFont font = widget->font();
        if ((font.resolveMask() & QFont::StretchResolved) || !narrowFaces.contains(font.family()))
            return;
        font.setStretch(QFont::Condensed);
        widget->setFont(font);
    }

    // The windows in the order they were last active, the latest last.
    QList<QPointer<QWidget>> m_activated;
};

}

void keepDesktopLook()
{
    QCoreApplication::instance()->installEventFilter(
        new DesktopLook(QCoreApplication::instance()));
}

}
