// SPDX-License-Identifier: MIT
#include "paintclock.h"

#include "stats.h"

#include <QWidget>
#include <QWindow>

namespace bench {

// Delivers each event before looking at its type. The picture's paint arrives nested inside its
// window's update request, so once that outer delivery returns, m_painted tells whether the
// picture was drawn and the listener gets the time.
void PaintClock::watch(QWidget *picture, std::function<void(double)> listener)
{
    m_picture = picture;
    m_listener = std::move(listener);
}

bool PaintClock::notify(QObject *receiver, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool result = QApplication::notify(receiver, event);
    if (!m_picture)
        return result;
    if (type == QEvent::Paint && receiver == m_picture) {
        m_painted = true;
    } else if (type == QEvent::UpdateRequest && m_painted
               && (receiver == m_picture->window()
                   || receiver == m_picture->window()->windowHandle())) {
        // Cleared so that a later update without the picture goes unreported.
        m_painted = false;
        m_listener(nowMs());
    }
    return result;
}

}
