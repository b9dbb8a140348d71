// SPDX-License-Identifier: MIT
#include "controls/intervaltimer.h"

namespace controls {

IntervalTimer::IntervalTimer(QObject *parent)
    : QObject(parent)
{
    // Qt's default coarse timers drift by up to 5% per tick, which adds up over a run.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &IntervalTimer::timeout);
}

void IntervalTimer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    startOrStop();
}

void IntervalTimer::setInterval(int milliseconds)
{
    m_timer.setInterval(milliseconds);
    startOrStop();
}

void IntervalTimer::startOrStop()
{
    if (m_enabled && m_timer.interval() > 0)
        m_timer.start();
    else
        m_timer.stop();
}

}
