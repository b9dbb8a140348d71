// SPDX-License-Identifier: MIT
#include "aboutwindow/frm_aboutbox.h"
#include "controls/intervaltimer.h"
#include "controls/picturebox.h"
#include "core/mediafiles.h"
#include "core/mod_media.h"
#include "driving.h"
#include "files.h"
#include "folderdialog/frm_findfile.h"
#include "mainwindow/frm_main.h"
#include "mediafolder.h"
#include "recording.h"
#include "shown.h"
#include "windowparts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace mod_media;

// Plays the animation in a real frm_main against a folder of generated media and checks which
// frame is shown, when the sound cue comes and how a run ends. init() and cleanup() surround each
// test, and start() must come first in it, because it creates the window that shown() and the
// tests use. A run begins with a click on the picture; mostly the ticks are then made by calling
// Timer1_Timer() directly, so that the outcome doesn't hang on the clock, and two tests let the
// timer fire by itself. Cues, beeps and messages are read from recording::log().
class tst_sequencer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void runPlaysEveryFrameWithItsCue_data();
    void runPlaysEveryFrameWithItsCue();
    void runsOnTheRealTimer();
    void clickDuringRunChangesNothing();
    void clickDuringRunKeepsTheBeat();
    void thousandTicksLeaveNoFileOpen();
    void secondClickReplaysWithCue();
    void missingFrameAsksForFolder_data();
    void missingFrameAsksForFolder();
    void failedRunGoesOnAfterOk();
    void silentRunWithoutSounds();
    void switchingCharacterStartsAfresh_data();
    void switchingCharacterStartsAfresh();

private:
    void start(qint16 character);
    // Gives the number of the frame in the picture by matching it against the frames of curchar,
    // so the answer is only meaningful for the character now selected.
    int shown() const
    {
        return MediaFolder::frameShown(picture1Of(window.get())->picture(), curchar);
    }

    QString startingFolder;
    std::unique_ptr<MediaFolder> media;
    std::unique_ptr<frm_main> window;
};

void tst_sequencer::init()
{
    media = std::make_unique<MediaFolder>();
    media->writeAll();
    recording::startAfresh(media->programFolder());
    // The folder dialog's list starts here, so its OK finds the media.
    startingFolder = QDir::currentPath();
    QDir::setCurrent(media->mediaFolder());
}

void tst_sequencer::cleanup()
{
    // The window goes before the media folder it loads its frames from. The check for leftover
    // top-level widgets stands last, since a failing QVERIFY returns at once and would skip the
    // steps that restore the working folder.
    window.reset();
    media.reset();
    QDir::setCurrent(startingFolder);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_sequencer::start(qint16 character)
{
    window = std::make_unique<frm_main>();
    window->Form_Load();
    QVERIFY(window->isVisible());
    // A new window already stands at Pirrow, so only Lundek needs the menu command.
    if (character == lundek)
        QVERIFY(drive::trigger(window.get(), "showlundek"));
    // Drops what loading and switching recorded, so that the counts in a test begin at zero with
    // its first click.
    recording::reset();
}

void tst_sequencer::runPlaysEveryFrameWithItsCue_data()
{
    QTest::addColumn<qint16>("character");
    QTest::addColumn<int>("cueTick");
    QTest::newRow("Pirrow: cue with the first tick") << pirrow << 1;
    QTest::newRow("Lundek: cue once frame 1 is shown") << lundek << 2;
}

void tst_sequencer::runPlaysEveryFrameWithItsCue()
{
    QFETCH(qint16, character);
    QFETCH(int, cueTick);

    start(character);
    window->Picture1_Click();
    QVERIFY(timer1Of(window.get())->isEnabled());
    // The click readies the sound device for the cue to come, and starts none itself.
    QCOMPARE(recording::log().soundPreparations, 1);
    QVERIFY(recording::log().cues.isEmpty());

    const int frames = frameCount(character);
    // Tick n shows frame n - 1: Pirrow's 4 ticks show frames 0 to 3, Lundek's 13 show 0 to 12. The
    // count of cues goes to 1 at cueTick and must stay there: for Lundek it is 0 after tick 1, and
    // 1 from tick 2 to the end.
    for (int tick = 1; tick <= frames; ++tick) {
        QVERIFY2(timer1Of(window.get())->isEnabled(), qPrintable(QString::number(tick)));
        window->Timer1_Timer();
        QCOMPARE(shown(), tick - 1);
        QCOMPARE(recording::log().cues.size(), tick >= cueTick ? 1 : 0);
    }
    // The tick that shows the last frame also stops the timer and sets the next frame back to 0;
    // no further tick is needed for that.
    QVERIFY(!timer1Of(window.get())->isEnabled());
    QCOMPARE(window->nextFrame(), 0);
    QCOMPARE(recording::log().cues, QStringList{media->mediapath() + stemOf(character) + ".wav"});
    QCOMPARE(recording::log().beeps, 0);
}

namespace {

// Counts the timer events of every object on the UI thread while it lives.
class TimerEvents : public QObject
{
public:
    // A filter on the application object sees the events of its thread's objects before they do;
    // QObject's destructor takes it off again.
    TimerEvents() { qApp->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            ++count;
        // False lets the event go on to its receiver, so counting changes nothing.
        return false;
    }
};

}

void tst_sequencer::runsOnTheRealTimer()
{
    start(lundek);
    // A real mouse event, so the way from the picture to the click handler is tested too, which
    // the direct calls of Picture1_Click() elsewhere pass by.
    QTest::mouseClick(picture1Of(window.get()), Qt::LeftButton);
    QVERIFY(timer1Of(window.get())->isTicking());
    QTRY_VERIFY(!timer1Of(window.get())->isEnabled());
    QCOMPARE(shown(), 12);
    QCOMPARE(window->nextFrame(), 0);
    QCOMPARE(recording::log().cues.size(), 1);

    // At rest nothing wakes the program: no tick, and no timer of any kind.
    const TimerEvents events;
    QTest::qWait(200);
    QCOMPARE(events.count, 0);
    QVERIFY(!timer1Of(window.get())->isTicking());
}

void tst_sequencer::clickDuringRunChangesNothing()
{
    start(pirrow);
    window->Picture1_Click();
    window->Timer1_Timer();
    window->Timer1_Timer();
    window->Picture1_Click();
    // Two ticks have shown frames 0 and 1. A click that restarted the run would put this back to
    // 0, and the two ticks below would then end at frame 1 with the timer still on.
    QCOMPARE(window->nextFrame(), 2);
    QVERIFY(timer1Of(window.get())->isEnabled());
    window->Timer1_Timer();
    window->Timer1_Timer();
    QCOMPARE(shown(), 3);
    QVERIFY(!timer1Of(window.get())->isEnabled());
    QCOMPARE(recording::log().cues.size(), 1);
}

// The timer keeps its beat through a click: the next frame comes when it would have come
// anyway, not a whole interval after the click. Judged on the clock with a long interval,
// so that a late wake-up of a busy machine is far shorter than the difference.
void tst_sequencer::clickDuringRunKeepsTheBeat()
{
    start(pirrow);
    const int interval = 600;
    timer1Of(window.get())->setInterval(interval);
    QElapsedTimer clock;
    QList<qint64> ticks;
    connect(timer1Of(window.get()), &controls::IntervalTimer::timeout, this,
            [&] { ticks.append(clock.elapsed()); });
    clock.start();
    window->Picture1_Click();
    QTRY_COMPARE_WITH_TIMEOUT(ticks.size(), 1, 10 * interval);
    QTest::qWait(interval / 2);
    const qint64 clicked = clock.elapsed();
    // If the second tick came during the wait, the click fell after it and the measurement says
    // nothing, so the test is skipped, not failed.
    if (ticks.size() > 1)
        QSKIP("the machine was too busy to click between two ticks");
    window->Picture1_Click();
    QTRY_COMPARE_WITH_TIMEOUT(ticks.size(), 2, 10 * interval);
    // With ticks near 600 and 1200 ms and the click near 900, the second tick follows the click by
    // about 300 ms. A timer restarted by the click would need at least about 600, so the limit of
    // 500 tells the two apart and leaves some 200 ms for lateness.
    QVERIFY2(ticks[1] - clicked < interval * 5 / 6,
             qPrintable(QStringLiteral("ticks at %1 ms and %2 ms, a click at %3 ms")
                            .arg(ticks[0]).arg(ticks[1]).arg(clicked)));
}

// Each tick loads a frame from disk and starts no file of its own that stays open.
void tst_sequencer::thousandTicksLeaveNoFileOpen()
{
    start(pirrow);
    window->Picture1_Click();
    QVERIFY(drive::tickToEnd(*window));
    // Counted after one whole run, so that whatever is opened once and kept is already in the
    // figure. The 250 runs of 4 ticks that follow make the thousand, and 251 cues with the first
    // run.
    const int before = openFileCount();
    for (int run = 0; run < 250; ++run) {
        window->Picture1_Click();
        QVERIFY(drive::tickToEnd(*window));
    }
    QCOMPARE(recording::log().cues.size(), 251);
    QCOMPARE(openFileCount(), before);
}

void tst_sequencer::secondClickReplaysWithCue()
{
    start(pirrow);
    for (int run = 1; run <= 2; ++run) {
        window->Picture1_Click();
        window->Timer1_Timer();
        QCOMPARE(shown(), 0);
        for (int tick = 2; tick <= 4; ++tick)
            window->Timer1_Timer();
        QCOMPARE(shown(), 3);
        QVERIFY(!timer1Of(window.get())->isEnabled());
        QCOMPARE(recording::log().cues.size(), run);
    }
}

void tst_sequencer::missingFrameAsksForFolder_data()
{
    QTest::addColumn<qint16>("character");
    QTest::addColumn<int>("missingFrame");
    QTest::addColumn<int>("cues");

    // Pirrow's cue comes before his first frame is read, so it plays even then.
    QTest::newRow("pirrow0") << pirrow << 0 << 1;
    QTest::newRow("pirrow2") << pirrow << 2 << 1;
    // Lundek's cue waits until frame 1 is shown, so without that frame it never plays; with frame
    // 2 the first one lacking, it has already played.
    QTest::newRow("lundek1") << lundek << 1 << 0;
    QTest::newRow("lundek2") << lundek << 2 << 1;
    QTest::newRow("lundek12") << lundek << 12 << 1;
}

void tst_sequencer::missingFrameAsksForFolder()
{
    QFETCH(qint16, character);
    QFETCH(int, missingFrame);
    QFETCH(int, cues);

    start(character);
    // The about box is opened so that the failure can be seen to close it along with the main
    // window.
    window->about_Click();
    media->remove(stemOf(character) + QString::number(missingFrame) + ".bmp");
    window->Picture1_Click();
    // Shows the frames before the missing one; for frame 0 the loop does nothing, and the very
    // first tick fails.
    for (int tick = 0; tick < missingFrame; ++tick) {
        window->Timer1_Timer();
        QCOMPARE(shown(), tick);
    }
    QVERIFY(window->isVisible());
    window->Timer1_Timer();

    QVERIFY(!window->isVisible());
    QVERIFY(!isShown(window->aboutbox()));
    QVERIFY(isShown(window->findfile()));
    QCOMPARE(recording::log().beeps, 1);
    QVERIFY(!timer1Of(window.get())->isEnabled());
    // The position stays at the frame that could not be read, which is where a later run takes up
    // again.
    QCOMPARE(window->nextFrame(), missingFrame);
    QCOMPARE(recording::log().cues.size(), cues);
}

void tst_sequencer::failedRunGoesOnAfterOk()
{
    start(pirrow);
    media->remove("pirrow2.bmp");
    window->Picture1_Click();
    for (int tick = 1; tick <= 3; ++tick)
        window->Timer1_Timer();
    QVERIFY(isShown(window->findfile()));

    // The frame must be back before OK is pressed, so that the folder accepted is complete.
    media->writeFrames(pirrow);
    controls::findControl<QPushButton>(window->findfile(), "Command1")->click();
    QVERIFY(window->isVisible());
    // OK brings the window back at rest: the run waits for a click, and the next frame is still 2.
    QVERIFY(!timer1Of(window.get())->isEnabled());
    QCOMPARE(timer1Of(window.get())->interval(), 110);
    QCOMPARE(window->nextFrame(), 2);

    window->Picture1_Click();
    window->Timer1_Timer();
    QCOMPARE(shown(), 2);
    window->Timer1_Timer();
    QCOMPARE(shown(), 3);
    QVERIFY(!timer1Of(window.get())->isEnabled());
    QCOMPARE(window->nextFrame(), 0);
    // The one cue is from the first run. The second begins at frame 2, past the point where the
    // cue is given.
    QCOMPARE(recording::log().cues.size(), 1);
}

void tst_sequencer::silentRunWithoutSounds()
{
    // Removed before start(), so that loading the window has to do without the sounds as well.
    // Unlike a missing frame, a missing sound brings no beep or message.
    media->remove("lundek.wav");
    media->remove("pirrow.wav");
    start(lundek);
    window->Picture1_Click();
    for (int tick = 1; tick <= 13; ++tick)
        window->Timer1_Timer();
    QCOMPARE(shown(), 12);
    QVERIFY(!timer1Of(window.get())->isEnabled());
    QCOMPARE(recording::log().beeps, 0);
    QVERIFY(recording::log().messages.isEmpty());
}

void tst_sequencer::switchingCharacterStartsAfresh_data()
{
    QTest::addColumn<qint16>("from");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<bool>("startsAfresh");

    QTest::newRow("Lundek to Pirrow") << lundek << QByteArray("showpirrow") << true;
    QTest::newRow("Pirrow to Lundek") << pirrow << QByteArray("showlundek") << true;
    QTest::newRow("Lundek again") << lundek << QByteArray("showlundek") << false;
    QTest::newRow("Pirrow again") << pirrow << QByteArray("showpirrow") << false;
}

void tst_sequencer::switchingCharacterStartsAfresh()
{
    QFETCH(qint16, from);
    QFETCH(QByteArray, command);
    QFETCH(bool, startsAfresh);

    start(from);
    window->Picture1_Click();
    window->Timer1_Timer();
    window->Timer1_Timer();
    // Three ticks leave the next frame at 3, one short of the end even for Pirrow, so the command
    // arrives while the timer still runs.
    window->Timer1_Timer();
    QVERIFY(drive::trigger(window.get(), command.constData()));

    // Choosing the other character stops the run and goes back to frame 0; choosing the same one
    // leaves both the timer and the position alone.
    QCOMPARE(timer1Of(window.get())->isEnabled(), !startsAfresh);
    QCOMPARE(window->nextFrame(), startsAfresh ? 0 : 3);

    // Whatever was cut short, the next run is whole and ends at rest.
    window->Picture1_Click();
    QVERIFY(drive::tickToEnd(*window));
    // Uses curchar, not `from`, because the command may have changed the character.
    QCOMPARE(shown(), frameCount(curchar) - 1);
    QVERIFY(window->isVisible());
    QCOMPARE(recording::log().beeps, 0);
}

// Supplies a main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(tst_sequencer)
#include "tst_sequencer.moc"
