// SPDX-License-Identifier: MIT
#include "runs.h"

#include "controls/findcontrol.h"
#include "controls/intervaltimer.h"
#include "mainwindow/frm_main.h"

#include <QCoreApplication>

bool playRuns(frm_main &window, int runs)
{
    const auto *timer = controls::findControl<controls::IntervalTimer>(&window, "Timer1");
    for (int run = 0; run < runs; ++run) {
        window.Picture1_Click();
        // Ticks come straight from here rather than from the timer, for speed; the
        // timer stops with the run's last frame, before the event loop sees it fire.
        while (timer->isEnabled())
            window.Timer1_Timer();
        if (!window.isVisible() || window.nextFrame() != 0)
            return false;
        QCoreApplication::processEvents();
    }
    return true;
}
