// SPDX-License-Identifier: MIT
// How long Pirrow's cue takes from the tick that starts it to its first sound at the
// sink: for the first cue of a session, for cues played soon after another, for a cue
// after 5 s of silence, and for one once the player has closed its device after the
// silence. The platform backend linked in plays them on the sound server in PULSE_SERVER,
// whose null sink's monitor is recorded here.
//
//   dornavey-bench-cueonset MONITOR [WARM_RUNS [LEAD_MS]]
//
// prints one line a cue, "KIND RENDERED_MS ARRIVED_MS STREAMS", KIND being first, warm,
// silent or closed, and STREAMS the sound streams open on the server before the click.
//
// A cue waits for the device's next mix, so its onset depends on where its tick falls in
// the mixing period. The device opens at the click, a frame interval before the tick, and
// so always at the same phase of it: the first, silent and closed cues have the device readied
// LEAD_MS (0 unless given) before their click, and a run of sessions given leads spread
// over one period measures their onset, not one phase of it. Warm cues fall where they
// may.
//
// A sample's time is not its block's arrival: the recording is one unbroken stream
// of frames at 44100 a second, so frame f was rendered at offset + f / 44100, and the
// offset is where the blocks arrive soonest, the least of (arrival - end frame / rate)
// around the cue. The arrival of the cue's first block, later by what pacat and the
// pipe add, bounds it from above.

#include "harness.h"
#include "monitorrecorder.h"
#include "soundstreams.h"
#include "stats.h"

#include "controls/findcontrol.h"
#include "controls/intervaltimer.h"
#include "mainwindow/frm_main.h"
#include "platform/sound.h"

#include <QApplication>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <limits>
#include <thread>

using namespace bench;

namespace {

constexpr double silenceBeforeWarm = 300;
constexpr double silenceBeforeSilent = 5000;
// Longer than any player keeps its device open after a cue.
constexpr int longestOpenMs = 60000;

int sinkInputs()
{
    const std::optional<int> streams = soundStreams();
    if (!streams)
        fail(QStringLiteral("pactl did not answer"));
    return *streams;
}

struct Onset
{
    double rendered;
    double arrived;
};

class CueOnset
{
public:
    explicit CueOnset(const QString &monitor)
        : m_window(startMainWindow())
        , m_recorder(monitor)
    {
        probeTicks(*m_window, [this](double begun, double) {
            if (m_tick == 0)
                m_tick = begun;
            m_waiter.poke();
        });
        for (int waited = 0; m_recorder.blocksSince(0).empty(); waited += 10) {
            if (waited > 5000)
                fail(QStringLiteral("pacat records nothing from %1").arg(monitor));
            pauseFor(10);
        }
    }

    // One click on Pirrow, with the device readied lead ms before it when lead is given;
    // the sound of the run before it must have died away.
    Onset measure(std::optional<double> lead = std::nullopt)
    {
        if (lead) {
            platform::prepareSound();
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(*lead));
        }
        const auto *timer =
            controls::findControl<controls::IntervalTimer>(m_window.get(), "Timer1");
        m_tick = 0;
        m_window->Picture1_Click();
        m_waiter.wait([timer] { return !timer->isEnabled(); }, 5000, "a run to end");
        const double tick = m_tick;
        for (int waited = 0;; waited += 10) {
            const auto blocks = m_recorder.blocksSince(tick);
            const auto loud = std::find_if(blocks.begin(), blocks.end(), [&](const auto &block) {
                return block.arrived > tick && block.firstLoud >= 0;
            });
            if (loud != blocks.end())
                return onset(tick, *loud);
            if (waited > 3000)
                fail(QStringLiteral("the cue never reached the sink"));
            pauseFor(10);
        }
    }

    // Until the player's stream has gone from the server.
    void waitForClose()
    {
        for (int waited = 0; sinkInputs() > 0; waited += 200) {
            if (waited > longestOpenMs)
                fail(QStringLiteral("the player never closed its device"));
            pauseFor(200);
        }
    }

    void waitForSilence(double milliseconds)
    {
        const int timeout = int(milliseconds) + 5000;
        for (int waited = 0; nowMs() - m_recorder.lastLoudArrival() < milliseconds; waited += 10) {
            if (waited > timeout)
                fail(QStringLiteral("the sink never fell silent"));
            pauseFor(10);
        }
    }

private:
    Onset onset(double tick, const MonitorRecorder::Block &loud)
    {
        // Let the blocks after the cue's first take part in the offset too.
        pauseFor(100);
        double offset = std::numeric_limits<double>::max();
        for (const auto &block : m_recorder.blocksSince(tick - 1000)) {
            if (block.arrived <= loud.arrived + 100)
                offset = std::min(offset, block.arrived - 1000.0 * double(block.firstFrame + block.frames)
                                                                  / MonitorRecorder::rate);
        }
        return {offset + 1000.0 * double(loud.firstLoud) / MonitorRecorder::rate - tick,
                loud.arrived - tick};
    }

    std::unique_ptr<frm_main> m_window;
    MonitorRecorder m_recorder;
    Waiter m_waiter;
    double m_tick = 0;
};

void print(const char *kind, const Onset &onset, int streams)
{
    std::printf("%s %.3f %.3f %d\n", kind, onset.rendered, onset.arrived, streams);
    std::fflush(stdout);
}

}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2)
        fail(QStringLiteral("usage: dornavey-bench-cueonset MONITOR [WARM_RUNS [LEAD_MS]]"));
    const int warmRuns = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    const double lead = argc > 3 ? std::max(0.0, atof(argv[3])) : 0;
    CueOnset cue(QString::fromLocal8Bit(argv[1]));

    // Nothing of the sound library is loaded yet.
    int streams = sinkInputs();
    print("first", cue.measure(lead), streams);
    for (int run = 0; run < warmRuns; ++run) {
        cue.waitForSilence(silenceBeforeWarm);
        streams = sinkInputs();
        print("warm", cue.measure(), streams);
    }
    cue.waitForSilence(silenceBeforeSilent);
    streams = sinkInputs();
    print("silent", cue.measure(lead), streams);
    cue.waitForSilence(silenceBeforeWarm);
    cue.waitForClose();
    streams = sinkInputs();
    print("closed", cue.measure(lead), streams);
    return 0;
}
