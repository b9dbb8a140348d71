// SPDX-License-Identifier: MIT
#include "aboutwindow/frm_aboutbox.h"
#include "controls/directorylist.h"
#include "controls/intervaltimer.h"
#include "controls/picturebox.h"
#include "controls/placement.h"
#include "core/mod_media.h"
#include "driving.h"
#include "folderdialog/frm_findfile.h"
#include "mainwindow/frm_main.h"
#include "mediafolder.h"
#include "recording.h"
#include "shown.h"
#include "windowparts.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>

using namespace mod_media;

// What a row does to the running program.
using Step = std::function<bool(frm_main &)>;
// QTest::addColumn and QFETCH handle only types known to the meta-type system, and the "end"
// column of endsByExitOrClose_data holds a Step.
Q_DECLARE_METATYPE(Step)

class tst_frm_main : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithPirrowAtRest();
    void menusInOrder();
    void startWithoutMediaAsksForFolder();
    void characterCommands_data();
    void characterCommands();
    void commandWithoutRestPictureAsksForFolder_data();
    void commandWithoutRestPictureAsksForFolder();
    void endsByExitOrClose_data();
    void endsByExitOrClose();
    void keyOnFocusedPictureStartsRun_data();
    void keyOnFocusedPictureStartsRun();
    void pressOnPictureIsClickOnlyReleasedOnIt_data();
    void pressOnPictureIsClickOnlyReleasedOnIt();
    void screenReadersCanNameEveryControl();
    void screenReaderPressPlaysRun();
    void windowsLieWhollyOnScreen_data();
    void windowsLieWhollyOnScreen();

private:
    // Makes the window and loads it. A test calls it itself, after writing the pictures it wants
    // found.
    void start();
    QString prompt() const;

    // Declared before the window, so that it is destroyed after it if both still exist when the
    // test object goes.
    std::unique_ptr<MediaFolder> media;
    std::unique_ptr<frm_main> window;
};

void tst_frm_main::init()
{
    // The folder has no pictures until a test calls writeAll. The log is started afresh with it,
    // because the tests compare beeps, ends and cues with whole counts, not with differences.
    media = std::make_unique<MediaFolder>();
    recording::startAfresh(media->programFolder());
}

void tst_frm_main::cleanup()
{
    // The window goes first, while the folder it loads from still exists, and before the check for
    // leftover windows.
    window.reset();
    media.reset();
    // topLevelWidgets lists hidden windows too, so a dialog that outlives the main window fails
    // the row even if it was never shown.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_frm_main::start()
{
    // The window is stored before Form_Load runs, so cleanup can destroy it whatever loading does.
    // After both calls it is visible if the rest picture was found; otherwise the folder dialog is
    // shown instead.
    window = std::make_unique<frm_main>();
    window->Form_Load();
}

QString tst_frm_main::prompt() const
{
    const auto *label = window->findChild<QLabel *>(QStringLiteral("Label1"));
    return label ? label->text() : QStringLiteral("(no Label1)");
}

void tst_frm_main::startsWithPirrowAtRest()
{
    // The pictures must exist before start, which already looks for Pirrow's rest picture.
    media->writeAll();
    start();

    QVERIFY(window->isVisible());
    QVERIFY(!isShown(window->aboutbox()));
    QVERIFY(!isShown(window->findfile()));
    QCOMPARE(window->windowTitle(), "Pirrow");
    QCOMPARE(prompt(), "Click on Pirrow!");
    // Frame 3 is Pirrow's rest picture, the same pirrow3.bmp that
    // commandWithoutRestPictureAsksForFolder removes.
    QCOMPARE(MediaFolder::frameShown(picture1Of(window.get())->picture(), pirrow), 3);
    QCOMPARE(picture1Of(window.get())->geometry(), QRect(16, 48, 73, 81));
#ifdef Q_OS_WIN
    // Windows makes no window narrower than its smallest tracking size.
    QVERIFY(picture1Of(window.get())->parentWidget()->width() >= 104);
    QCOMPARE(picture1Of(window.get())->parentWidget()->height(), 140);
#else
    QCOMPARE(picture1Of(window.get())->parentWidget()->size(), QSize(104, 140));
#endif
    QCOMPARE(window->pos(), QPoint(234, 202));
    // The 12 by 12 picture leaves the rest of the box as the window is behind it.
    controls::PictureBox *picture = picture1Of(window.get());
    // An empty string means that the box is drawn right; otherwise the text says what differs and
    // becomes the failure message.
    const QString misdrawn = MediaFolder::misdrawn(picture, picture->picture().toImage());
    QVERIFY2(misdrawn.isEmpty(), qPrintable(misdrawn));
    // Choosing a character sets the interval but leaves the timer stopped. Elsewhere in these
    // tests an enabled timer is the sign that a run has begun.
    QVERIFY(!timer1Of(window.get())->isEnabled());
    QCOMPARE(timer1Of(window.get())->interval(), 100);
    QCOMPARE(curchar, pirrow);
    QCOMPARE(charname, "pirrow");
    QCOMPARE(mediapath, media->mediapath());
    // Asking for the folder beeps once, so no beep here means that the start went through without
    // asking.
    QCOMPARE(recording::log().beeps, 0);
}

void tst_frm_main::menusInOrder()
{
    media->writeAll();
    start();
    QStringList seen;
    // Walks the menus depth first, so each title is followed by its own entries. It is a
    // std::function and not auto because the lambda calls itself by name.
    const std::function<void(const QList<QAction *> &)> read = [&](const QList<QAction *> &items) {
        for (QAction *item : items) {
            // An item without a shortcut leaves a trailing space, as in "&File ". A separator
            // would add a lone space, so the expected list also shows that there are none.
            // toString gives the portable form, "Ctrl+P" on every platform.
            seen.append(item->text() + ' ' + item->shortcut().toString());
            if (item->menu())
                read(item->menu()->actions());
        }
    };
    const auto *bar = window->findChild<QMenuBar *>();
    QVERIFY(bar);
    read(bar->actions());
    QCOMPARE(seen, (QStringList{"&File ", "Show... ", "&Pirrow Ctrl+P", "&Lundek Ctrl+L",
                                "&Exit Ctrl+E", "&Info ", "&About Ctrl+A"}));
}

void tst_frm_main::startWithoutMediaAsksForFolder()
{
    // No writeAll comes first, so the start finds no rest picture.
    start();

    QVERIFY(!window->isVisible());
    QVERIFY(isShown(window->findfile()));
    QVERIFY(!isShown(window->aboutbox()));
    QCOMPARE(recording::log().beeps, 1);
    const auto *text = controls::findControl<QLineEdit>(window->findfile(), "Text1");
    QCOMPARE(text->text(),
             controls::findControl<controls::DirectoryList>(window->findfile(), "Dir1")->path());
    // Two empty texts would be equal too, so the comparison above needs this check to mean
    // anything.
    QVERIFY(!text->text().isEmpty());
    // No character has been set up: there is no stem and the interval is 0, not Pirrow's 100. The
    // title, prompt and box below are Pirrow's all the same, so they do not depend on loading the
    // picture.
    QCOMPARE(curchar, nocharacter);
    QCOMPARE(charname, QString());
    QCOMPARE(timer1Of(window.get())->interval(), 0);
    QCOMPARE(window->windowTitle(), "Pirrow");
    QCOMPARE(prompt(), "Click on Pirrow!");
    QCOMPARE(picture1Of(window.get())->geometry(), QRect(16, 48, 73, 81));
}

void tst_frm_main::characterCommands_data()
{
    // The shortcuts are pressed in this order after a normal start with Pirrow; the other columns
    // tell what must hold after the last one.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<qint16>("character");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<int>("restFrame");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("caption");

    const QRect pirrowBox(16, 48, 73, 81);
    const QRect lundekBox(32, 72, 33, 33);
    QTest::newRow("Lundek") << QStringList{"Ctrl+L"} << lundek << lundekBox << 12
                            << "Click on Lundek!" << 10 << "lundek" << "Lundek";
    // Coming back must undo all that Lundek changed: for example the interval goes from 100 to 10
    // and back to 100, and the box from 33 by 33 to 73 by 81.
    QTest::newRow("Pirrow after Lundek")
        << QStringList{"Ctrl+L", "Ctrl+P"} << pirrow << pirrowBox << 3
        << "Click on Pirrow!" << 100 << "pirrow" << "Pirrow";
    QTest::newRow("Lundek twice") << QStringList{"Ctrl+L", "Ctrl+L"} << lundek << lundekBox
                                  << 12 << "Click on Lundek!" << 10 << "lundek" << "Lundek";
}

void tst_frm_main::characterCommands()
{
    QFETCH(QStringList, keys);
    QFETCH(qint16, character);
    QFETCH(QRect, box);
    QFETCH(int, restFrame);
    // This local hides the member function of the same name, which is why the comparison below
    // calls this->prompt().
    QFETCH(QString, prompt);
    QFETCH(int, interval);
    QFETCH(QString, stem);
    QFETCH(QString, caption);

    media->writeAll();
    start();
    // Each press must report success before the next one is sent, so a shortcut that reaches no
    // command fails here and not in the comparisons.
    for (const QString &key : keys)
        QVERIFY(drive::press(window.get(), QKeySequence(key)));

    QCOMPARE(picture1Of(window.get())->geometry(), box);
    QCOMPARE(MediaFolder::frameShown(picture1Of(window.get())->picture(), character), restFrame);
    QCOMPARE(this->prompt(), prompt);
    QCOMPARE(timer1Of(window.get())->interval(), interval);
    // Changing the character must not start a run by itself.
    QVERIFY(!timer1Of(window.get())->isEnabled());
    QCOMPARE(charname, stem);
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(curchar, character);
    QVERIFY(window->isVisible());
    QCOMPARE(recording::log().beeps, 0);
}

void tst_frm_main::commandWithoutRestPictureAsksForFolder_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("missing");

    // The missing file is the rest picture of the character asked for: frame 12 for Lundek, as in
    // characterCommands_data, and frame 3 for Pirrow.
    QTest::newRow("Lundek") << QByteArray("showlundek") << "lundek12.bmp";
    QTest::newRow("Pirrow") << QByteArray("showpirrow") << "pirrow3.bmp";
}

void tst_frm_main::commandWithoutRestPictureAsksForFolder()
{
    QFETCH(QByteArray, command);
    QFETCH(QString, missing);

    // The start needs the full set of pictures. One is removed only afterwards, so that the
    // command fails and not the start.
    media->writeAll();
    start();
    // The about box is opened first to show that asking for the folder hides it along with the
    // main window.
    QVERIFY(drive::trigger(window.get(), "about"));
    QVERIFY(isShown(window->aboutbox()));
    media->remove(missing);
    QVERIFY(drive::trigger(window.get(), command.constData()));

    QVERIFY(!window->isVisible());
    QVERIFY(!isShown(window->aboutbox()));
    QVERIFY(isShown(window->findfile()));
    QCOMPARE(recording::log().beeps, 1);
    QVERIFY(!timer1Of(window.get())->isEnabled());
    // The failed command leaves the current character alone: after showlundek without its picture
    // it is still Pirrow.
    QCOMPARE(curchar, pirrow);
    QCOMPARE(recording::log().ends, 0);
}

void tst_frm_main::endsByExitOrClose_data()
{
    // Each row holds a function that ends the program in its own way and returns whether the
    // action could be carried out.
    QTest::addColumn<Step>("end");
    QTest::newRow("Exit") << Step([](frm_main &main) { return drive::trigger(&main, "exit"); });
    QTest::newRow("Ctrl+E") << Step([](frm_main &main) {
        return drive::press(&main, QKeySequence(Qt::CTRL | Qt::Key_E));
    });
    QTest::newRow("closing the window") << Step([](frm_main &main) { return main.close(); });
}

void tst_frm_main::endsByExitOrClose()
{
    QFETCH(Step, end);

    media->writeAll();
    start();
    // With a second window open, the end cannot come merely from the last window having closed.
    QVERIFY(drive::trigger(window.get(), "about"));
    QVERIFY(end(*window));

    // Exactly one end, so a way out that passes through both the command and the closing of the
    // window must not count twice.
    QCOMPARE(recording::log().ends, 1);
}

void tst_frm_main::keyOnFocusedPictureStartsRun_data()
{
    QTest::addColumn<Qt::Key>("key");
    // Return and Enter are different keys to Qt, the main one and the one on the keypad, so each
    // needs its own row.
    QTest::newRow("Space") << Qt::Key_Space;
    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("Enter") << Qt::Key_Enter;
}

void tst_frm_main::keyOnFocusedPictureStartsRun()
{
    QFETCH(Qt::Key, key);
    media->writeAll();
    start();
    // keyClick hands the key straight to the picture, so it would pass even if Tab could not reach
    // it. The policy is a set of flags, hence the test of one bit.
    QVERIFY(picture1Of(window.get())->focusPolicy() & Qt::TabFocus);
    QTest::keyClick(picture1Of(window.get()), key);
    QVERIFY(timer1Of(window.get())->isEnabled());
}

void tst_frm_main::pressOnPictureIsClickOnlyReleasedOnIt_data()
{
    // Where the mouse goes, in the picture's coordinates; Pirrow's picture is 73 by 81.
    QTest::addColumn<QPoint>("pressAt");
    // The points the mouse passes between press and release; an empty list means that no move is
    // sent at all.
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<bool>("runs");
    const QPoint on(30, 30);
    // Up and to the left, still in the window.
    const QPoint off(-12, -20);
    QTest::newRow("released on it") << on << QList<QPoint>{} << on << true;
    QTest::newRow("dragged off and released there")
        << on << QList<QPoint>{QPoint(10, 10), off} << off << false;
    // The picture's columns run from 0 to 72, so x = 73 is the first one outside. No move comes
    // before the release, so the release position alone must decide.
    QTest::newRow("released just past its edge") << on << QList<QPoint>{} << QPoint(73, 30) << false;
    // Leaving the picture does not cancel the click for good; only the place of the release
    // counts.
    QTest::newRow("dragged off and back") << on << QList<QPoint>{off, on} << on << true;
    // The press decides as well: a release on the picture does nothing if the button went down
    // elsewhere.
    QTest::newRow("pressed beside it, released on it")
        << QPoint(-10, 30) << QList<QPoint>{on} << on << false;
}

// A user who presses on the character and then thinks better of it drags the mouse
// away before letting go, as with a button.
void tst_frm_main::pressOnPictureIsClickOnlyReleasedOnIt()
{
    QFETCH(QPoint, pressAt);
    QFETCH(QList<QPoint>, moves);
    QFETCH(QPoint, releaseAt);
    QFETCH(bool, runs);
    media->writeAll();
    start();
    // Events sent through the window system need a native window that is already on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Through the window system, which hands every event to the control under the press.
    QWindow *screenWindow = window->windowHandle();
    // The rows use the picture's coordinates, the window system the window's. mapTo adds up the
    // offsets of all the parents between: with the picture at (16, 48) in its parent, the point
    // (-12, -20) lies at (4, 28) there.
    const auto at = [this](QPoint point) {
        return picture1Of(window.get())->mapTo(window.get(), point);
    };
    QTest::mousePress(screenWindow, Qt::LeftButton, {}, at(pressAt));
    for (const QPoint &point : moves)
        QTest::mouseMove(screenWindow, at(point));
    QTest::mouseRelease(screenWindow, Qt::LeftButton, {}, at(releaseAt));
    QCOMPARE(timer1Of(window.get())->isEnabled(), runs);
}

void tst_frm_main::screenReadersCanNameEveryControl()
{
    media->writeAll();
    start();
    // Asks the interface a screen reader would use, so the name may come from any source, such as
    // a label's own text.
    auto nameOf = [](QWidget *widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    QCOMPARE(nameOf(picture1Of(window.get())), "Pirrow");
    QVERIFY(!picture1Of(window.get())->accessibleDescription().isEmpty());
    QCOMPARE(nameOf(window->findChild<QLabel *>("Label1")), "Click on Pirrow!");
    // The picture's accessible name must follow the character and not stay as first set.
    QVERIFY(drive::trigger(window.get(), "showlundek"));
    QCOMPARE(nameOf(picture1Of(window.get())), "Lundek");

    // Made on its own and never shown. As a local it is gone before cleanup looks for leftover
    // windows.
    const frm_findfile dialog;
    // Direct children only: the inner parts of a compound control, such as a viewport, need no
    // name of their own.
    const QList<QWidget *> controls
        = dialog.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // Without this, a dialog with no children would pass the loop below unchecked.
    QVERIFY(!controls.isEmpty());
    for (QWidget *control : controls)
        QVERIFY2(!nameOf(control).isEmpty(), qPrintable(control->objectName()));
}

// A screen reader meets a frame named by the caption, its controls right under it or
// under a plain panel, and the picture as a button whose Press plays a run as a click does.
void tst_frm_main::screenReaderPressPlaysRun()
{
    media->writeAll();
    start();
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(window.get());
    QCOMPARE(frame->role(), QAccessible::Window);
    QCOMPARE(frame->text(QAccessible::Name), "Pirrow");
    QAccessibleInterface *picture = QAccessible::queryAccessibleInterface(picture1Of(window.get()));
    QCOMPARE(picture->role(), QAccessible::Button);
    // Either the window itself or one pane whose parent is the window. The left side of each ||
    // settles the first case, so the parent of the window is not asked for.
    QAccessibleInterface *between = picture->parent();
    QVERIFY(between->object() == window.get() || between->role() == QAccessible::Pane);
    QVERIFY(between->object() == window.get() || between->parent()->object() == window.get());

    QAccessibleActionInterface *actions = picture->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The timer must be at rest before the press, or its running afterwards would prove nothing.
    QVERIFY(!timer1Of(window.get())->isEnabled());
    actions->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(timer1Of(window.get())->isEnabled());
    // Plays the run to its end, after which there must be one cue and the rest picture again.
    QVERIFY(drive::tickToEnd(*window));
    QCOMPARE(recording::log().cues.size(), 1);
    QCOMPARE(MediaFolder::frameShown(picture1Of(window.get())->picture(), pirrow), 3);

    // The frame's interface was fetched before the change, so its name must be read from the
    // window each time.
    QVERIFY(drive::trigger(window.get(), "showlundek"));
    QCOMPARE(frame->text(QAccessible::Name), "Lundek");
}

void tst_frm_main::windowsLieWhollyOnScreen_data()
{
    // The frame where it was designed to be, the part of the screen free for windows, the device
    // pixels per logical pixel, and the top-left corner expected back. At scale 3 the y is 256 -
    // 160 - 1 = 95. At scale 1.5 the x is 427 - 364 - 1 = 62, but the y is 320 - 218 = 102 with
    // nothing to spare, since 320 logical pixels there stand for exactly 480.
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QPoint>("placed");

    QTest::newRow("fits where designed") << QRect(234, 202, 104, 160) << QRect(0, 0, 1024, 768)
                                         << qreal(1) << QPoint(234, 202);
    // The logical size does not tell 766 from 768 device pixels: a pixel to spare.
    QTest::newRow("main window, 1024x768 at scale 3")
        << QRect(234, 202, 104, 160) << QRect(0, 0, 341, 256) << qreal(3) << QPoint(234, 95);
    // Qt calls 640 device pixels 427 logical ones at this scale.
    QTest::newRow("folder dialog, 640x480 at scale 1.5")
        << QRect(106, 239, 364, 218) << QRect(0, 0, 427, 320) << qreal(1.5) << QPoint(62, 102);
    // Each side is moved only as far as needed, here from -50 and -20 to 0.
    QTest::newRow("past the top-left corner") << QRect(-50, -20, 100, 100) << QRect(0, 0, 800, 600)
                                              << qreal(1) << QPoint(0, 0);
    // The free area need not begin at 0, so the near limits are its own left and top, 64 and 32.
    QTest::newRow("panels at the left and top") << QRect(10, 10, 100, 100)
                                                << QRect(64, 32, 736, 568) << qreal(1) << QPoint(64, 32);
    // 364 does not fit into 341, so the left edge wins and the right side hangs over by 23. The
    // height does fit: 256 - 218 = 38.
    QTest::newRow("wider than the screen")
        << QRect(106, 239, 364, 218) << QRect(0, 0, 341, 256) << qreal(1) << QPoint(0, 38);
    // The x of 1100 already lies within 1024 to 1824 and stays, while the y drops to 600 - 100 =
    // 500.
    QTest::newRow("second screen to the right")
        << QRect(1100, 700, 100, 100) << QRect(1024, 0, 800, 600) << qreal(1) << QPoint(1100, 500);
}

void tst_frm_main::windowsLieWhollyOnScreen()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(qreal, scale);
    QFETCH(QPoint, placed);
    // Only rectangles go in and a point comes out, so screens of any size and scale can be tried
    // on one machine.
    QCOMPARE(controls::placedOnScreen(frame, available, scale), placed);
}

// Supplies main with the application object that widgets need, then runs the private slots. The
// moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_frm_main)
#include "tst_frm_main.moc"
