// SPDX-License-Identifier: MIT
#include "driving.h"

#include "controls/intervaltimer.h"
#include "mainwindow/frm_main.h"
#include "windowparts.h"

#include <QAction>
#include <QKeySequence>
#include <QTest>

namespace drive {

bool trigger(QWidget *window, const char *command)
{
    // Searches the window's children at every depth by object name, not by the text the menu
    // shows.
    auto *action = window->findChild<QAction *>(QLatin1String(command));
    if (!action) {
        qWarning("%s has no command %s", qPrintable(window->objectName()), command);
        return false;
    }
    action->trigger();
    return true;
}

bool press(QWidget *window, const QKeySequence &keys)
{
    // Activation is only a request to the window system; keys sent before it is granted could miss
    // the window's shortcuts.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) {
        qWarning("%s did not become active", qPrintable(window->objectName()));
        return false;
    }
    QTest::keySequence(window, keys);
    return true;
}

bool tickToEnd(frm_main &window, int ticks)
{
    for (int tick = 0; tick < ticks && timer1Of(&window)->isEnabled(); ++tick)
        window.Timer1_Timer();
    // Asks the timer, not the count: a run that stops on exactly the last allowed tick still
    // succeeds.
    if (timer1Of(&window)->isEnabled()) {
        qWarning("the run goes on after %d ticks", ticks);
        return false;
    }
    return true;
}

}
