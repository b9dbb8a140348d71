// How long Pirrow's cue takes from the tick that starts it to its first sound at the
// sink, with the sound device already open. The real platform backend plays it on
// the sound server in PULSE_SERVER, whose null sink's monitor is recorded here.
//
//   dornavey-bench-cueonset MONITOR [RUNS]
//
// A sample's time is not its block's arrival: the recording is one unbroken stream
// of frames at 44100 a second, so frame f was rendered at offset + f / 44100, and the
// offset is where the blocks arrive soonest, the least of (arrival - end frame / rate)
// around the cue. The arrival of the cue's first block, later by what pacat and the
// pipe add, bounds it from above.

#include "monitorrecorder.h"
#include "sequencer.h"
#include "stats.h"

#include "mainwindow/frm_main.h"
#include "platform/intervaltimer.h"

#include <QApplication>
#include <QProcess>

#include <algorithm>
#include <limits>

using namespace bench;

namespace {

constexpr double silenceBeforeTick = 300;

int sinkInputs()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"),
                                          QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(5000))
        fail(QStringLiteral("pactl did not answer"));
    return int(pactl.readAllStandardOutput().count('\n'));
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

    // One click on Pirrow; the sound of the run before it must have died away.
    Onset measure()
    {
        m_tick = 0;
        m_window->Picture1_Click();
        m_waiter.wait([this] { return !m_window->Timer1->isEnabled(); }, 5000, "a run to end");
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

    void waitForSilence()
    {
        for (int waited = 0; nowMs() - m_recorder.lastLoudArrival() < silenceBeforeTick;
             waited += 10) {
            if (waited > 5000)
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

}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2)
        fail(QStringLiteral("usage: dornavey-bench-cueonset MONITOR [RUNS]"));
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 20;
    CueOnset cue(QString::fromLocal8Bit(argv[1]));

    // The first cue loads the sound library and opens the device.
    cue.measure();
    std::vector<double> rendered, arrived;
    int closed = 0;
    for (int run = 0; run < runs; ++run) {
        cue.waitForSilence();
        if (sinkInputs() == 0)
            ++closed;
        const Onset onset = cue.measure();
        rendered.push_back(onset.rendered);
        arrived.push_back(onset.arrived);
    }
    const double onsetMedian = median(rendered);
    printRow(QStringLiteral("Cue onset, tick to first sound at the sink, median"), ms(onsetMedian),
             QStringLiteral("40 ms budget"), onsetMedian / 40, QStringLiteral("<= 40 ms"),
             onsetMedian <= 40 && closed == 0);
    printNote(QStringLiteral("Cue onset: %1 runs, p90 %2, range %3 to %4; first block's arrival "
                             "at the recorder, median %5; device closed before %6 of the ticks")
                      .arg(runs)
                      .arg(ms(percentile(rendered, 90)), ms(percentile(rendered, 0)),
                           ms(percentile(rendered, 100)), ms(median(arrived)))
                      .arg(closed));
    return 0;
}
