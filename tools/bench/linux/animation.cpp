// SPDX-License-Identifier: MIT
// The frame sequencer's timing in a real window at the three intervals the program
// uses: the tick handler's own time, the time from a tick to its frame on screen,
// the rhythm of the ticks, and whole runs from the click to the last frame on screen.
// The real platform backend plays the cues, on a sound server of the caller's choice.
//
//   dornavey-bench-animation [RUNS]

#include "harness.h"
#include "paintclock.h"
#include "stats.h"

#include "controls/findcontrol.h"
#include "controls/intervaltimer.h"
#include "controls/picturebox.h"
#include "core/mod_media.h"
#include "folderdialog/frm_findfile.h"
#include "mainwindow/frm_main.h"

#include <cmath>

using namespace bench;

namespace {

// The lists run parallel: index i in each belongs to the same tick, and play() hands a run back
// only with one entry per frame in each.
struct Run
{
    double clicked = 0;
    std::vector<double> begun;
    std::vector<double> ended;
    std::vector<double> shown;
};

struct Scenario
{
    QString name;
    int interval;
    int frames;
};

// Lends its callbacks a run to fill: m_run points at the Run local to play() while a run is on and
// is null otherwise, so ticks and flushes between runs count nowhere.
class RunRecorder
{
public:
    explicit RunRecorder(PaintClock &app)
        : m_window(startMainWindow())
        , m_timer(controls::findControl<controls::IntervalTimer>(m_window.get(), "Timer1"))
    {
        probeTicks(*m_window, [this](double begun, double ended) {
            if (m_run) {
                m_run->begun.push_back(begun);
                m_run->ended.push_back(ended);
            }
            m_waiter.poke();
        });
        auto *picture = controls::findControl<controls::PictureBox>(m_window.get(), "Picture1");
        app.watch(picture, [this](double flushed) {
            // A flush counts only while some tick still lacks its frame. After the first tick one
            // flush brings shown level with begun at 1, and a second is dropped, so repaints
            // without a new tick add nothing.
            if (m_run && m_run->shown.size() < m_run->begun.size())
                m_run->shown.push_back(flushed);
            m_waiter.poke();
        });
    }

    frm_main &window() { return *m_window; }
    const controls::IntervalTimer &timer() const { return *m_timer; }

    Run play(const Scenario &scenario)
    {
        Run run;
        m_run = &run;
        // Taken before the click, so the click handler's own work counts in the first period and
        // the whole run.
        run.clicked = nowMs();
        m_window->Picture1_Click();
        const auto frames = size_t(scenario.frames);
        // The timer being off is not enough, since the last frame is flushed after its tick. Four
        // frames at 100 ms get 10 * 4 * 100 + 2000 = 6000 ms; a frame without a flush of its own
        // leaves shown short and ends in that timeout.
        m_waiter.wait([&] { return !m_timer->isEnabled() && run.shown.size() == frames; },
                      10 * scenario.frames * scenario.interval + 2000, "a run to end");
        m_run = nullptr;
        // The wait counts flushes, not ticks, so surplus ticks are caught here.
        if (run.begun.size() != frames || m_window->nextFrame() != 0)
            fail(scenario.name + QStringLiteral(": the run did not show every frame once"));
        return run;
    }

private:
    // Declared before m_timer, which is looked up in it during construction.
    std::unique_ptr<frm_main> m_window;
    const controls::IntervalTimer *m_timer;
    Waiter m_waiter;
    Run *m_run = nullptr;
};

// Pools the ticks of all runs, but keeps one whole time per run. Neither runs nor a run's shown
// may be empty, as front() and back() are taken.
void report(const Scenario &scenario, const std::vector<Run> &runs)
{
    const double interval = scenario.interval;
    const double ideal = interval * scenario.frames;
    std::vector<double> handler, toScreen, periods, whole;
    for (const Run &run : runs) {
        // The first period runs from the click, so four frames give four periods.
        double previous = run.clicked;
        for (size_t tick = 0; tick < run.begun.size(); ++tick) {
            handler.push_back(run.ended[tick] - run.begun[tick]);
            toScreen.push_back(run.shown[tick] - run.begun[tick]);
            periods.push_back(run.begun[tick] - previous);
            previous = run.begun[tick];
        }
        whole.push_back(run.shown.back() - run.clicked);
    }
    const QString name = scenario.name + QStringLiteral(", ");
    const QString every = QStringLiteral("%1 ms").arg(scenario.interval);

    const double handlerMedian = median(handler);
    printRow(name + QStringLiteral("tick handler, median"), ms(handlerMedian),
             QStringLiteral("1 ms budget"), handlerMedian, QStringLiteral("< 1 ms"),
             handlerMedian < 1);

    const double screenMedian = median(toScreen);
    // Shows the median but is judged by p99.
    printRow(name + QStringLiteral("tick to frame on screen, median"), ms(screenMedian),
             every + QStringLiteral(" interval"), screenMedian / interval,
             QStringLiteral("before the next tick"), percentile(toScreen, 99) < interval);

    const double periodMedian = median(periods);
    printRow(name + QStringLiteral("period, median"), ms(periodMedian), every,
             periodMedian / interval, QStringLiteral("+/-0.5 ms"),
             std::abs(periodMedian - interval) <= 0.5);

    // Nearest rank drops the extremes: 30 runs of 4 frames give 120 periods, of which low is the
    // 2nd smallest and high the 119th. At 100 ms, low must be at least 97 and high at most 103.
    const double low = percentile(periods, 1);
    const double high = percentile(periods, 99);
    printRow(name + QStringLiteral("period, p1 to p99"),
             QStringLiteral("%1 to %2").arg(ms(low), ms(high)), every, high / interval,
             QStringLiteral("+/-3 ms"), interval - low <= 3 && high - interval <= 3);

    const double wholeMedian = median(whole);
    printRow(name + QStringLiteral("whole run, median"), ms(wholeMedian),
             QStringLiteral("%1 ms ideal").arg(ideal), wholeMedian / ideal,
             QStringLiteral("+/-2%"), std::abs(wholeMedian - ideal) <= 0.02 * ideal);

    // Farthest from the ideal on either side: against 400 ms, 407 is worse than 395.
    double worst = whole.front();
    for (double run : whole) {
        if (std::abs(run - ideal) > std::abs(worst - ideal))
            worst = run;
    }
    printRow(name + QStringLiteral("whole run, worst"), ms(worst),
             QStringLiteral("%1 ms ideal").arg(ideal), worst / ideal, QStringLiteral("+/-2%"),
             std::abs(worst - ideal) <= 0.02 * ideal);

    printNote(QStringLiteral("%1: %2 runs, %3 ticks; tick to frame on screen p99 %4, "
                             "tick handler p99 %5")
                      .arg(scenario.name)
                      .arg(runs.size())
                      .arg(handler.size())
                      .arg(ms(percentile(toScreen, 99)), ms(percentile(handler, 99))));
}

void measure(RunRecorder &recorder, const Scenario &scenario, int runs)
{
    // The timeout and the ideal are reckoned from the scenario, so the window's timer must agree
    // with it.
    if (recorder.timer().interval() != scenario.interval)
        fail(scenario.name + QStringLiteral(": Timer1 ticks every %1 ms")
                                     .arg(recorder.timer().interval()));
    // The first run loads the sound library and reads the cue for the first time.
    recorder.play(scenario);
    std::vector<Run> results;
    for (int run = 0; run < runs; ++run) {
        pauseFor(40);
        results.push_back(recorder.play(scenario));
    }
    report(scenario, results);
}

}

int main(int argc, char *argv[])
{
    PaintClock app(argc, argv);
    // atoi gives 0 for text that is no number; the floor of 1 keeps report() from getting an empty
    // list.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
    RunRecorder recorder(app);
    frm_main &window = recorder.window();

    measure(recorder, {QStringLiteral("Pirrow at start-up"), 100, 4}, runs);

    window.showlundek_Click();
    measure(recorder, {QStringLiteral("Lundek"), 10, 13}, runs);

    // The dialog as a failed picture leaves it, its list at the media folder.
    frm_findfile dialog;
    // The dialog is made here, so its signal is wired here. Both objects live in one thread, so
    // the slot runs within the emit, which the check of curchar right after the click relies on.
    QObject::connect(&dialog, &frm_findfile::mediaFolderFound, &window,
                     &frm_main::findfile_MediaFolderFound);
    dialog.Command1_Click();
    if (mod_media::curchar != mod_media::pirrow)
        fail(QStringLiteral("the folder dialog's OK did not bring Pirrow back"));
    // The same character as at first, but now at 110 ms, so the ideal is 440 ms instead of 400.
    measure(recorder, {QStringLiteral("Pirrow after the folder dialog"), 110, 4}, runs);
    return 0;
}
