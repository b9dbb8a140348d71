// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QTimer>

namespace controls {

// A timer with an enabled flag and an interval, which ticks only while it is
// enabled with a non-zero interval. Enabling it again while it runs keeps its
// rhythm; changing the interval starts a new one.
class IntervalTimer : public QObject
{
    Q_OBJECT

public:
    explicit IntervalTimer(QObject *parent = nullptr);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int interval() const { return m_timer.interval(); }
    void setInterval(int milliseconds);
    bool isTicking() const { return m_timer.isActive(); }

signals:
    void timeout();

private:
    void startOrStop();

    QTimer m_timer;
    bool m_enabled = false;
};

}
