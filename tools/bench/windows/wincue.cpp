// SPDX-License-Identifier: MIT
// The Windows program's side of its cue onset under Wine: frm_main on the real
// platform backend, Pirrow clicked RUNS times with PAUSE_MS of silence before each, the
// first run's cue being the first of the session. Prints one line a run,
//
//   run MS HANDLER_MS PERIOD_MS...
//
// MS being when the tick that starts the cue began, on the performance counter (the
// steady clock here); HANDLER_MS how long that tick held the UI thread; then the periods
// from the click to each tick. Before each click come lines "sync MS" printed at once,
// by which whoever reads them sets the counter against a clock of its own.
//
//   dornavey-bench-wincue RUNS PAUSE_MS

#include "harness.h"
#include "stats.h"

#include "controls/findcontrol.h"
#include "controls/intervaltimer.h"
#include "core/characters.h"
#include "mainwindow/frm_main.h"

#include <QApplication>

#include <cstdio>
#include <vector>

using namespace bench;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: dornavey-bench-wincue RUNS PAUSE_MS\n", stderr);
        return 2;
    }
    const int runs = std::max(1, atoi(argv[1]));
    const int pauseMs = std::max(0, atoi(argv[2]));
    const std::unique_ptr<frm_main> window = startMainWindow();
    const auto *timer = controls::findControl<controls::IntervalTimer>(window.get(), "Timer1");
    std::vector<double> begun;
    std::vector<double> ended;
    Waiter waiter;
    probeTicks(*window, [&](double tickBegun, double tickEnded) {
        begun.push_back(tickBegun);
        ended.push_back(tickEnded);
        waiter.poke();
    });
    // The tick that shows the cue's frame starts the cue.
    const int cueTick = mod_media::findCharacter(mod_media::pirrow)->cue.frame;
    for (int run = 0; run < runs; ++run) {
        pauseFor(pauseMs);
        for (int sync = 0; sync < 10; ++sync) {
            std::printf("sync %.3f\n", nowMs());
            std::fflush(stdout);
            pauseFor(1);
        }
        begun.clear();
        ended.clear();
        const double clicked = nowMs();
        window->Picture1_Click();
        waiter.wait([&] { return !timer->isEnabled(); }, 5000, "a run to end");
        if (int(begun.size()) <= cueTick)
            fail(QStringLiteral("the run had no tick %1").arg(cueTick));
        std::printf("run %.3f %.3f", begun[cueTick], ended[cueTick] - begun[cueTick]);
        double before = clicked;
        for (double tick : begun) {
            std::printf(" %.3f", tick - before);
            before = tick;
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    pauseFor(pauseMs);
    return 0;
}
