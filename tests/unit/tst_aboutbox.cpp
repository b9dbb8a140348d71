// SPDX-License-Identifier: MIT
#include "aboutwindow/frm_aboutbox.h"
#include "appearance/fonts.h"
#include "controls/findcontrol.h"
#include "controls/picturebox.h"
#include "core/mod_media.h"
#include "driving.h"
#include "folderdialog/frm_findfile.h"
#include "mainwindow/frm_main.h"
#include "mediafolder.h"
#include "recording.h"
#include "shown.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace mod_media;

// Drives the about window as a user would, through the main window's Ctrl+A and About command, and
// checks how it opens, closes, looks and reads to a screen reader. Each test gets a fresh main
// window over its own media folder, made in init() and taken down in cleanup(). The about window
// is reached through the main window, so a test calls pressCtrlA() or showAbout() before looking
// up one of its controls. Requests to end the program are only counted in the recording log, which
// lets a test tell hiding the window from ending the program.
class tst_aboutbox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ctrlAShowsAndEnterHides_data();
    void ctrlAShowsAndEnterHides();
    void titleBarCloseOnlyHides();
    void escapeLeavesItUp_data();
    void escapeLeavesItUp();
    void teardownEndsTheProgram();
    void textsAndDefaultButton();
    void textsFitTheirBoxes();
    void layout_data();
    void layout();
    void fontsStandIn_data();
    void fontsStandIn();
    void artworkIsCompiledIn();
    void screenReadersCanNameEveryControl();
    void pictureIsNothingToPress();

private:
    // Null until a command first shows the window, which is why the helpers test it with isShown()
    // rather than calling isVisible() on it directly.
    frm_aboutbox *about() const { return window->aboutbox(); }
    // The about window's control of this name.
    template <typename Control>
    Control *control(const char *name) const
    {
        return controls::findControl<Control>(about(), name);
    }
    void pressCtrlA();
    void showAbout();

    // Declared before the window, so that even without cleanup() the window would be destroyed
    // first, while its files still exist.
    std::unique_ptr<MediaFolder> media;
    std::unique_ptr<frm_main> window;
};

void tst_aboutbox::initTestCase()
{
    // Done before the first window is made, so that the fonts of each window in these tests
    // resolve through the substitutes.
    appearance::installFontSubstitutes();
}

// The order matters: the files must be written and the program folder set before Form_Load() runs.
// The wait for an active window is there because the tests go on to send keys and check the focus.
void tst_aboutbox::init()
{
    media = std::make_unique<MediaFolder>();
    media->writeAll();
    recording::startAfresh(media->programFolder());
    window = std::make_unique<frm_main>();
    window->Form_Load();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void tst_aboutbox::cleanup()
{
    window.reset();
    media.reset();
    // A window that outlived its test would still be there for the next one, so a leftover fails
    // here, next to the test that caused it.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// A failed check leaves only this helper, not the test that called it. The second check retries
// for a while, so the window may also appear a little after the key press.
void tst_aboutbox::pressCtrlA()
{
    QVERIFY(drive::press(window.get(), QKeySequence(Qt::CTRL | Qt::Key_A)));
    QTRY_VERIFY(isShown(about()));
}

// The About command makes the window the first time it shows it.
void tst_aboutbox::showAbout()
{
    QVERIFY(drive::trigger(window.get(), "about"));
    QVERIFY(isShown(about()));
}

// An empty target stands for the window itself. Return and the keypad's Enter are different keys
// to Qt, so both are tried, and the two link fields are included because a line edit handles
// Return itself before its window sees it.
void tst_aboutbox::ctrlAShowsAndEnterHides_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<Qt::Key>("key");

    QTest::newRow("Return on the window") << QByteArray() << Qt::Key_Return;
    QTest::newRow("keypad Enter on Done") << QByteArray("Command1") << Qt::Key_Enter;
    QTest::newRow("Return in the e-mail field") << QByteArray("txtemail") << Qt::Key_Return;
    QTest::newRow("Return in the home page field") << QByteArray("txthomepage") << Qt::Key_Return;
}

// Runs a full round: show, hide by key, show again. The picture taken at the first showing is
// compared with the second, so anything the hiding or the key press left changed in the window
// fails the test.
void tst_aboutbox::ctrlAShowsAndEnterHides()
{
    QFETCH(QByteArray, target);
    QFETCH(Qt::Key, key);

    pressCtrlA();
    // Not modal: the main window's commands go on working while it is up.
    QVERIFY(!about()->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(QTest::qWaitForWindowActive(about()));
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>("Command1"));
    const QImage firstLook = about()->grab().toImage();

    QWidget *receiver = target.isEmpty() ? static_cast<QWidget *>(about())
                                         : about()->findChild<QWidget *>(QLatin1String(target));
    QVERIFY(receiver);
    receiver->setFocus();
    QTest::keyClick(receiver, key);
    QVERIFY(!about()->isVisible());
    QVERIFY(window->isVisible());

    pressCtrlA();
    QVERIFY(QTest::qWaitForWindowActive(about()));
    // The first picture was taken with the focus on Done. The key may have gone to a link field
    // since, and a focus mark in another place would make the pictures differ.
    control<QPushButton>("Command1")->setFocus();
    QCOMPARE(about()->grab().toImage(), firstLook);
    QCOMPARE(recording::log().ends, 0);
}

void tst_aboutbox::titleBarCloseOnlyHides()
{
    pressCtrlA();
    // A QPointer turns null when its object is deleted, so the check after close() proves that the
    // window was kept and only hidden.
    const QPointer<frm_aboutbox> kept = about();
    QVERIFY(about()->close());
    QVERIFY(kept);
    QVERIFY(!about()->isVisible());
    QVERIFY(window->isVisible());
    QCOMPARE(recording::log().ends, 0);

    pressCtrlA();
    // The about window is up again at this point. Closing the main window must still end the
    // program, and just once: the count was 0 a moment ago and is 1 after.
    window->close();
    QCOMPARE(recording::log().ends, 1);
}

void tst_aboutbox::escapeLeavesItUp_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::newRow("on the window") << QByteArray();
    QTest::newRow("on Done") << QByteArray("Command1");
    QTest::newRow("in the e-mail field") << QByteArray("txtemail");
}

// The window has no cancel button, so Escape is no way out of it.
void tst_aboutbox::escapeLeavesItUp()
{
    QFETCH(QByteArray, target);
    pressCtrlA();
    QVERIFY(QTest::qWaitForWindowActive(about()));
    QWidget *receiver = target.isEmpty() ? static_cast<QWidget *>(about())
                                         : about()->findChild<QWidget *>(QLatin1String(target));
    QVERIFY(receiver);
    receiver->setFocus();
    QTest::keyClick(receiver, Qt::Key_Escape);
    QVERIFY(about()->isVisible());
    QVERIFY(window->isVisible());
    QCOMPARE(recording::log().ends, 0);
    // The same receiver then hides the window on Return. This shows that keys do reach it, so the
    // Escape checks above did not pass merely because the key was lost.
    QTest::keyClick(receiver, Qt::Key_Return);
    QVERIFY(!about()->isVisible());
}

void tst_aboutbox::teardownEndsTheProgram()
{
    pressCtrlA();
    QVERIFY(QTest::qWaitForWindowActive(about()));
    QCOMPARE(recording::log().ends, 0);
    // The program never asks for it: the about window goes only with the main window.
    window.reset();
    QCOMPARE(recording::log().ends, 1);
}

void tst_aboutbox::textsAndDefaultButton()
{
    showAbout();
    QCOMPARE(about()->windowTitle(), "About");
    QCOMPARE(control<QGroupBox>("Frame1")->title(), "About This Cool Program");
    QVERIFY(control<QGroupBox>("Frame1")->font().bold());
    QVERIFY(control<QGroupBox>("Frame1")->font().underline());
    QCOMPARE(control<QLabel>("lblversion")->text(), "Version 2.1");
    QCOMPARE(control<QPushButton>("Command1")->text(), "Done");
    QVERIFY(control<QPushButton>("Command1")->isDefault());
    QVERIFY(control<QLabel>("lblmadeby")->text().contains("Dornavey Animation authors"));
    QVERIFY(control<QLabel>("lbldisclaimer")->text().contains("not affiliated"));
    // Both addresses are line edits dressed as links: read-only, frameless, underlined and blue.
    // Their base colour of 192, 192, 192 equals the window colour checked below, so no box shows
    // around the text.
    for (QLineEdit *link : {control<QLineEdit>("txtemail"), control<QLineEdit>("txthomepage")}) {
        QVERIFY(link->isReadOnly());
        QVERIFY(!link->hasFrame());
        QVERIFY(link->font().underline());
        QCOMPARE(link->palette().color(QPalette::Base), QColor(192, 192, 192));
        QCOMPARE(link->palette().color(QPalette::Text), QColor(0, 0, 255));
    }
    QVERIFY(control<QLineEdit>("txtemail")->text().endsWith("@example.org"));
    QVERIFY(control<QLineEdit>("txthomepage")->text().contains("example.org"));
    QCOMPARE(control<QLabel>("lblversion")->palette().color(QPalette::WindowText),
             QColor(0, 0, 192));
    QCOMPARE(about()->palette().color(QPalette::Window), QColor(192, 192, 192));
    // The caption's bold underline is the frame's alone.
    QVERIFY(!control<QLabel>("lblmadeby")->font().bold());
    QVERIFY(!control<QLabel>("lbldisclaimer")->font().underline());
}

void tst_aboutbox::textsFitTheirBoxes()
{
    showAbout();
    // These labels are measured as single lines, so the whole text must fit the width. For
    // lblversion, that is 57 pixels by the rows of layout_data().
    for (QLabel *label : {control<QLabel>("lblmadeby"), control<QLabel>("lblversion")}) {
        const QFontMetrics metrics = label->fontMetrics();
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
        QVERIFY(metrics.height() <= label->height());
    }
    // This text wraps, so its width says nothing. What counts is the height its lines take at the
    // label's own width: at 185 pixels wide they must fit into 57.
    QLabel *disclaimer = control<QLabel>("lbldisclaimer");
    QVERIFY(disclaimer->wordWrap());
    QVERIFY(disclaimer->heightForWidth(disclaimer->width()) <= disclaimer->height());
    for (QLineEdit *link : {control<QLineEdit>("txtemail"), control<QLineEdit>("txthomepage")}) {
        // A line edit keeps two pixels clear on either side of its text.
        const QFontMetrics metrics = link->fontMetrics();
        // With the 4 pixels taken off, txtemail at 105 wide leaves 101 for its text.
        QVERIFY2(metrics.horizontalAdvance(link->text()) + 4 <= link->width(), qPrintable(link->text()));
        QVERIFY(metrics.height() <= link->height());
    }
    QGroupBox *frame = control<QGroupBox>("Frame1");
    QVERIFY(frame->fontMetrics().horizontalAdvance(frame->title()) < frame->width());
}

// Each rectangle is relative to the named parent. So lblversion at 72, 32 inside Frame1, itself at
// 144, 40, lies at 216, 72 in the window. A control moved into another parent needs new numbers
// even if it looks unmoved.
void tst_aboutbox::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("Picture1") << "Picture1" << "frm_aboutbox" << QRect(0, 8, 140, 321);
    QTest::newRow("Frame1") << "Frame1" << "frm_aboutbox" << QRect(144, 40, 201, 209);
    QTest::newRow("Command1") << "Command1" << "frm_aboutbox" << QRect(144, 280, 201, 25);
    QTest::newRow("lblmadeby") << "lblmadeby" << "Frame1" << QRect(16, 16, 169, 17);
    QTest::newRow("lblversion") << "lblversion" << "Frame1" << QRect(72, 32, 57, 17);
    QTest::newRow("txtemail") << "txtemail" << "Frame1" << QRect(56, 72, 105, 19);
    QTest::newRow("txthomepage") << "txthomepage" << "Frame1" << QRect(32, 88, 145, 19);
    QTest::newRow("lbldisclaimer") << "lbldisclaimer" << "Frame1" << QRect(8, 144, 185, 57);
}

void tst_aboutbox::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);

    showAbout();
    QCOMPARE(about()->size(), QSize(346, 336));
    QCOMPARE(about()->pos(), QPoint(142, 133));
    // This local hides the class's control() template for the rest of the test, so the lookup goes
    // through findChild() with the name from the row.
    auto *control = about()->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), geometry);
}

void tst_aboutbox::fontsStandIn_data()
{
    QTest::addColumn<bool>("inAbout");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("family");

    QTest::newRow("Tahoma caption") << true << "Frame1" << "DejaVu Sans Condensed";
    QTest::newRow("MS Sans Serif link") << true << "txtemail" << "DejaVu Sans Condensed";
    QTest::newRow("Cartoonist Simple prompt") << false << "Label1" << "Humor Sans";
}

void tst_aboutbox::fontsStandIn()
{
    QFETCH(bool, inAbout);
    QFETCH(QString, control);
    QFETCH(QString, family);

    // Label1 belongs to the main window, so its row leaves the about window unmade.
    if (inAbout)
        showAbout();
    QWidget *owner = inAbout ? static_cast<QWidget *>(about()) : window.get();
    auto *widget = owner->findChild<QWidget *>(control);
    QVERIFY(widget);
    // The widget's own font names the family that was asked for; QFontInfo tells the one really
    // used, which is what a substitution changes.
    const QFontInfo shown(widget->font());
    QCOMPARE(shown.family(), family);
    QCOMPARE(shown.bold(), widget->font().bold());
}

void tst_aboutbox::artworkIsCompiledIn()
{
    pressCtrlA();
    // The same size as the box in layout_data(), so the artwork fills it without being scaled.
    QCOMPARE(control<controls::PictureBox>("Picture1")->picture().size(), QSize(140, 321));

    frm_findfile dialog;
    // Needs the about window made already, hence pressCtrlA() at the start; before that, about()
    // would put a null into the list.
    const QList<QWidget *> windows{window.get(), &dialog, about()};
    // The main window takes its icon once it has been drawn.
    QTRY_VERIFY(!window->windowIcon().availableSizes().isEmpty());
    QList<QImage> looks;
    for (QWidget *shown : windows) {
        const QIcon icon = shown->windowIcon();
        // Asks for the sizes the icon really holds, so a missing size fails here rather than being
        // hidden by scaling another one.
        for (int side : {16, 32, 48, 64})
            QVERIFY2(icon.availableSizes().contains(QSize(side, side)), qPrintable(shown->objectName()));
        const QImage look = icon.pixmap(32).toImage();
        QVERIFY(!look.isNull());
        // The icon keeps its see-through background, and its drawing.
        QVERIFY2(look.hasAlphaChannel() && qAlpha(look.pixel(0, 0)) == 0, qPrintable(shown->objectName()));
        // In a 32 by 32 picture, 16, 16 is the middle: fully opaque there and clear in the corner
        // means that a shape is drawn on a see-through ground.
        QCOMPARE(qAlpha(look.pixel(16, 16)), 255);
        // Compared with the looks gathered so far, which makes the three windows' icons differ
        // from one another.
        QVERIFY2(!looks.contains(look), qPrintable(shown->objectName()));
        looks.append(look);
    }

    for (QLineEdit *link : {control<QLineEdit>("txtemail"), control<QLineEdit>("txthomepage")}) {
        const QCursor hand = link->cursor();
        // The shape Qt reports for a cursor made from a picture; a stock hand would report another
        // one.
        QCOMPARE(hand.shape(), Qt::BitmapCursor);
        const QImage picture = hand.pixmap().toImage();
        QCOMPARE(picture.size(), QSize(32, 32));
        // The hot spot lies on the drawn fingertip, not in the see-through corner.
        QVERIFY(hand.hotSpot() != QPoint(0, 0));
        // Alpha runs from 0 to 255, so more than half opaque is enough, which allows for a
        // softened edge.
        QVERIFY(qAlpha(picture.pixel(hand.hotSpot())) > 128);
    }
}

void tst_aboutbox::screenReadersCanNameEveryControl()
{
    showAbout();
    const QList<QWidget *> controls = about()->findChildren<QWidget *>();
    // Eight is the number of rows in layout_data(). Without this check, an empty list would let
    // the loop below pass with nothing looked at.
    QVERIFY(controls.size() >= 8);
    for (QWidget *control : controls) {
        if (control->objectName().isEmpty())
            continue; // the parts that Qt builds inside a control
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(control);
        QVERIFY2(!reader->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
        QVERIFY2(!reader->text(QAccessible::Description).isEmpty(), qPrintable(control->objectName()));
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(control<QLineEdit>("txtemail"))
                 ->text(QAccessible::Name),
             "E-mail address");
}

void tst_aboutbox::pictureIsNothingToPress()
{
    showAbout();
    QAccessibleInterface *picture =
        QAccessible::queryAccessibleInterface(control<controls::PictureBox>("Picture1"));
    QCOMPARE(picture->role(), QAccessible::Graphic);
    QAccessibleActionInterface *actions = picture->actionInterface();
    // A control with no action interface at all passes too; one that has it must not offer
    // pressing.
    QVERIFY(!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QCOMPARE(control<controls::PictureBox>("Picture1")->focusPolicy(), Qt::NoFocus);
}

QTEST_MAIN(tst_aboutbox)
#include "tst_aboutbox.moc"
