// SPDX-License-Identifier: MIT
#pragma once

#include <QEventLoop>

#include <functional>
#include <memory>

class frm_main;

namespace bench {

// The program's main window as its start-up leaves it: Pirrow at rest, on screen.
// The process's folder becomes the media folder first, since the folder dialog's
// list starts there and its OK should find the media.
std::unique_ptr<frm_main> startMainWindow();

// Tells listener when each of Timer1's ticks began, as its timer's event was delivered,
// and when frm_main::Timer1_Timer had handled it. The window's own wiring is left as it
// is; the probe lives as long as the window.
void probeTicks(frm_main &window, std::function<void(double begun, double ended)> listener);

// Runs the event loop until done() holds; done() is asked whenever poke() is called.
// Nothing else wakes the loop, so waiting adds no events of its own to what is timed.
class Waiter
{
public:
    void wait(std::function<bool()> done, int timeoutMs, const char *what);
    void poke();

private:
    QEventLoop m_loop;
    std::function<bool()> m_done;
};

void pauseFor(int milliseconds);

}
