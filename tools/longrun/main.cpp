// SPDX-License-Identifier: MIT
// dornavey-longrun [RUNS]: plays each character's animation RUNS times (10000 unless
// given) in one process, on the real platform backend, and prints the resident memory
// before and after and the growth.

#include "core/characters.h"
#include "mainwindow/frm_main.h"
#include "start/start.h"
#include "platform/services.h"
#include "residentmemory.h"
#include "runs.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

double megabytes(qint64 bytes)
{
    return double(bytes) / (1024 * 1024);
}

// Ends at once, as the program itself ends, with the windows and the sound worker left
// as they are.
[[noreturn]] void fail(const char *why)
{
    std::fputs(why, stderr);
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

}

int main(int argc, char *argv[])
{
    // No display and no sound server needed: the cues still go through SDL's mixer.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    start::setUpQt();
    const int runs = argc > 1 ? std::atoi(argv[1]) : 10000;
    if (runs <= 0)
        fail("usage: dornavey-longrun [RUNS]\n");

    frm_main window;
    window.Form_Load();
    if (!window.isVisible())
        fail("no media folder beside the program\n");
    const qint64 before = memory::residentBytes();
    // Some memory is taken once, over the first few hundred runs: the sound library,
    // its mixer's buffers, the arenas of the allocator on the sound worker's thread.
    // Growth counts from after that.
    const int warmUp = std::min(runs, 200);
    window.showlundek_Click();
    bool ended = playRuns(window, warmUp);
    window.showpirrow_Click();
    ended = ended && playRuns(window, warmUp);

    const qint64 start = memory::residentBytes();
    ended = ended && playRuns(window, runs);
    window.showlundek_Click();
    ended = ended && playRuns(window, runs);
    const qint64 end = memory::residentBytes();

    std::printf("runs of each character: %d (%d frames), after %d of each to warm up\n", runs,
                runs * mod_media::allFrames(), warmUp);
    std::printf("resident before any run: %.2f MB\n", megabytes(before));
    std::printf("resident at start:       %.2f MB\n", megabytes(start));
    std::printf("resident at end:         %.2f MB\n", megabytes(end));
    std::printf("growth:                  %.3f MB (target under 1 MB)\n", megabytes(end - start));
    if (!ended)
        fail("a run did not end at rest: a picture failed to load\n");
    // As the program ends: at once, with its windows still up.
    platform::endProgram();
}
