// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

#include <functional>

class QWidget;

namespace bench {

// Sees every event the application delivers, to tell when the picture box has been
// painted and its window's backing store handed to the X server: Qt paints the
// widgets of a window and flushes them within one update request to that window.
class PaintClock : public QApplication
{
public:
    using QApplication::QApplication;

    // listener is called with the time each update that painted picture ended.
    void watch(QWidget *picture, std::function<void(double flushed)> listener);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    QWidget *m_picture = nullptr;
    std::function<void(double)> m_listener;
    bool m_painted = false;
};

}
