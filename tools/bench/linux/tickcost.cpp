// SPDX-License-Identifier: MIT
// One tick of the frame sequencer against a bare load of the same frame, in
// instructions. Meant to run under callgrind, collecting only inside one of the two
// measured functions:
//
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='measuredTick*'
//       dornavey-bench-tickcost [TICKS]
// and the same with --toggle-collect='measuredBareLoad*'.
//
// Each is called TICKS times after a warm-up, with events handled in between, so
// that every call finds the state a tick in a run finds.

#include "harness.h"
#include "stats.h"

#include "core/mediafiles.h"
#include "core/mod_media.h"
#include "mainwindow/frm_main.h"

#include <QApplication>
#include <QImageReader>
#include <QPixmap>

using namespace bench;

namespace {

// Shows Pirrow's second frame, which starts no cue.
constexpr int frame = 1;

// Ticks up to the measured frame; the tick of frame 0 on the way starts the cue.
void tickUpToFrame(frm_main &window)
{
    const int frames = mod_media::frameCount(mod_media::pirrow);
    for (int tick = 0; tick < frames && window.nextFrame() != frame; ++tick)
        window.Timer1_Timer();
}

__attribute__((noinline)) void measuredTick(frm_main &window)
{
    window.Timer1_Timer();
}

void bareLoad(const QString &path, QPixmap &into)
{
    QImageReader reader(path);
    into = QPixmap::fromImage(reader.read());
}

__attribute__((noinline)) void measuredBareLoad(const QString &path, QPixmap &into)
{
    bareLoad(path, into);
}

}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int ticks = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const std::unique_ptr<frm_main> window = startMainWindow();
    const QString path = mod_media::framePath(mod_media::mediapath,
                                              mod_media::stemOf(mod_media::pirrow), frame);
    QPixmap bare;
    for (int warm = 0; warm < 3; ++warm) {
        tickUpToFrame(*window);
        window->Timer1_Timer();
        bareLoad(path, bare);
        pauseFor(5);
    }
    for (int tick = 0; tick < ticks; ++tick) {
        tickUpToFrame(*window);
        measuredTick(*window);
        pauseFor(5);
        measuredBareLoad(path, bare);
        pauseFor(5);
    }
    if (bare.isNull() || window->nextFrame() != frame + 1)
        fail(QStringLiteral("%1 did not load").arg(path));
    printNote(QStringLiteral("%1 ticks of %2 and as many bare loads").arg(ticks).arg(path));
    return 0;
}
