// SPDX-License-Identifier: MIT
#include "aboutwindow/frm_aboutbox.h"
#include "controls/directorylist.h"
#include "controls/foldertreemodel.h"
#include "controls/intervaltimer.h"
#include "controls/picturebox.h"
#include "core/mod_media.h"
#include "driving.h"
#include "files.h"
#include "files/filenames.h"
#include "folderdialog/frm_findfile.h"
#include "mainwindow/frm_main.h"
#include "mediafolder.h"
#include "recording.h"
#include "shown.h"
#include "windowparts.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

using namespace mod_media;

namespace {

// Tests the folder dialog that comes up when the program cannot load its pictures. The user picks
// a folder in Dir1, Text1 shows it, and Command1 makes it the mediapath and tries Pirrow's rest
// picture, pirrow3.bmp, there. If that loads, the dialog announces it with mediaFolderFound and
// gives way to the main window; if not, it stays up and a message is recorded. The dialog starts
// at the process's current folder, so tests change that folder before loading the main window, and
// cleanup() puts it back.
const QString incorrectPath = QStringLiteral("Incorrect path. Please select the correct folder.");

// Makes a valid rest picture: one plain colour, the one that MediaFolder gives Pirrow's frame 3,
// so that frameShown() can recognise it later. Returns false if the file could not be saved.
bool writeMakeFile(const QString &path)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(MediaFolder::frameColour(pirrow, 3));
    return image.save(path, "BMP");
}

// What a row does to the dialog.
using Step = std::function<void(frm_findfile &)>;

}

// Lets QTest carry a Step in a data column and QFETCH take it out again. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Step)

class tst_findfile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsItsTexts();
    void okOnStartingFolderBringsPirrowBack();
    void okChecksTheFolderChosenInTheList_data();
    void okChecksTheFolderChosenInTheList();
    void rootFolderGivesDoubledSeparator();
    void folderNameNotTextCanBeChosen_data();
    void folderNameNotTextCanBeChosen();
    void currentFolderWithoutNameChoosesNone_data();
    void currentFolderWithoutNameChoosesNone();
    void okAfterFailedLundekRunKeepsLundekLayout();
    void frameFailureLeavesText1AsItWas();
    void waysOutWhileMainIsHidden_data();
    void waysOutWhileMainIsHidden();
    void enterPressesNoButton_data();
    void enterPressesNoButton();

private:
    // Starts the program from an empty folder, so that the dialog comes up.
    void startWithoutMedia(const QString &currentFolder);
    frm_findfile *dialog() const { return window->findfile(); }
    // The dialog's control of this name.
    template <typename Control>
    Control *control(const char *name) const
    {
        return controls::findControl<Control>(dialog(), name);
    }
    void choose(const QString &folder);

    // The current folder belongs to the whole process, so each test must hand it on as it found
    // it.
    QString startingFolder;
    std::unique_ptr<MediaFolder> program;
    std::unique_ptr<QTemporaryDir> elsewhere;
    std::unique_ptr<frm_main> window;
};

// Writes no media: the program folder starts out empty, and a test that wants pictures there adds
// them before it loads the main window.
void tst_findfile::init()
{
    startingFolder = QDir::currentPath();
    program = std::make_unique<MediaFolder>();
    elsewhere = std::make_unique<QTemporaryDir>();
    recording::startAfresh(program->programFolder());
}

// The window goes first, while its files exist. The current folder is put back before the
// temporary folders are removed, since a test may have left it inside one of them.
void tst_findfile::cleanup()
{
    window.reset();
    QDir::setCurrent(startingFolder);
    program.reset();
    elsewhere.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_findfile::startWithoutMedia(const QString &currentFolder)
{
    QDir::setCurrent(currentFolder);
    window = std::make_unique<frm_main>();
    window->Form_Load();
    QVERIFY(isShown(dialog()));
    QVERIFY(!window->isVisible());
    // Drops whatever loading recorded, so that the counts and messages a test checks come from its
    // own steps. A test that makes the window itself has to do this too where it matters.
    recording::reset();
}

// Selects the folder's row as the current one, which is also what a click in the list does. A
// folder the model cannot find fails here, but the calling test goes on.
void tst_findfile::choose(const QString &folder)
{
    auto *list = control<controls::DirectoryList>("Dir1");
    auto *model = static_cast<controls::FolderTreeModel *>(list->model());
    const QModelIndex index = model->index(folder);
    QVERIFY2(index.isValid(), qPrintable(folder));
    list->setCurrentIndex(index);
}

void tst_findfile::showsItsTexts()
{
    startWithoutMedia(elsewhere->path());
    QCOMPARE(dialog()->windowTitle(), "Can't Find Media Files!");
    QCOMPARE(control<QLabel>("Label1")->text(),
             "Please select the folder that contains the picture and sound files that came with "
             "this program.  The original name of the folder is \"media\".  If you have renamed "
             "this folder, please select it using the folder tree on the left.");
    QCOMPARE(control<QPushButton>("Command1")->text(), "OK");
    QCOMPARE(control<QPushButton>("Command2")->text(), "Exit Program");
    QVERIFY(control<QLineEdit>("Text1")->isReadOnly());
    // The temporary path may lead through symbolic links, while the system reports the current
    // folder with links resolved, so the expected path is resolved as well.
    QCOMPARE(control<QLineEdit>("Text1")->text(), QDir(elsewhere->path()).canonicalPath());
    QCOMPARE(dialog()->size(), QSize(364, 218));
    QCOMPARE(dialog()->pos(), QPoint(106, 239));
    QVERIFY(!dialog()->isModal());
    QCOMPARE(control<QLineEdit>("Text1")->palette().color(QPalette::Base), QColor(192, 192, 192));
    QCOMPARE(control<QLineEdit>("Text1")->palette().color(QPalette::Text), QColor(Qt::black));
}

void tst_findfile::okOnStartingFolderBringsPirrowBack()
{
    // A second media folder, apart from the program's own empty one: the pictures can only be
    // found through the dialog, which starts in the folder that holds them.
    MediaFolder found;
    found.writeFrames(pirrow);
    startWithoutMedia(found.mediaFolder());

    control<QPushButton>("Command1")->click();

    QVERIFY(window->isVisible());
    QVERIFY(!dialog()->isVisible());
    QVERIFY(!isShown(window->aboutbox()));
    QCOMPARE(MediaFolder::frameShown(picture1Of(window.get())->picture(), pirrow), 3);
    QCOMPARE(timer1Of(window.get())->interval(), 110);
    QVERIFY(!timer1Of(window.get())->isEnabled());
    QCOMPARE(curchar, pirrow);
    QCOMPARE(charname, "pirrow");
    // The path ends in a separator, so file names can be joined to it directly.
    QCOMPARE(mediapath, QDir(found.mediaFolder()).canonicalPath() + '/');
    QVERIFY(recording::log().messages.isEmpty());
}

// The accepted rows vary only the folder's name; the refused ones vary only the file standing in
// for pirrow3.bmp. So each failure points at one cause.
void tst_findfile::okChecksTheFolderChosenInTheList_data()
{
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<MakeFile>("restPicture");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("media") << "media" << MakeFile(writeMakeFile) << true;
    QTest::newRow("spaces and quotes") << "Pirrow's \"best\" pics" << MakeFile(writeMakeFile) << true;
    QTest::newRow("non-ASCII") << QStringLiteral("Bilder für Zoë") << MakeFile(writeMakeFile) << true;
    QTest::newRow("broken rest picture")
        << "broken" << MakeFile([](const QString &path) {
               // The length is given because the text contains zero bytes: without it, the array
               // would end after 3 bytes. The 14 are the 13 written out and the literal's closing
               // zero. The file begins like a bitmap but holds no picture.
               return writeFile(path, QByteArray("BM\x10\0\0\0garbage", 14));
           })
        << false;
    for (const OddFile &odd : oddFiles()) {
        QTest::addRow("rest picture: %s", odd.name) << "odd" << MakeFile(odd.make) << false;
    }
}

void tst_findfile::okChecksTheFolderChosenInTheList()
{
    QFETCH(QString, folderName);
    QFETCH(MakeFile, restPicture);
    QFETCH(bool, accepted);

    const QString folder = elsewhere->filePath(folderName);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(restPicture(folder + "/pirrow3.bmp"));
    startWithoutMedia(elsewhere->path());

    choose(folder);
    QCOMPARE(control<QLineEdit>("Text1")->text(), folder);
    // Must be set up before the click, since a spy records only what is emitted after it is made.
    QSignalSpy found(dialog(), &frm_findfile::mediaFolderFound);
    control<QPushButton>("Command1")->click();

    QCOMPARE(found.count(), accepted ? 1 : 0);
    if (accepted)
        QCOMPARE(MediaFolder::frameShown(found.at(0).at(0).value<QPixmap>(), pirrow), 3);
    // Holds for refused folders too: the chosen folder becomes the mediapath whether or not its
    // picture loads. Only the character, the windows and the message tell the two outcomes apart.
    QCOMPARE(mediapath, folder + '/');
    QCOMPARE(window->isVisible(), accepted);
    QCOMPARE(dialog()->isVisible(), !accepted);
    QCOMPARE(recording::log().messages, accepted ? QStringList() : QStringList{incorrectPath});
    QCOMPARE(curchar, accepted ? pirrow : nocharacter);
    QCOMPARE(recording::log().beeps, 0);
}

void tst_findfile::rootFolderGivesDoubledSeparator()
{
    startWithoutMedia(QDir::rootPath());
    QCOMPARE(control<QLineEdit>("Text1")->text(), "/");
    control<QPushButton>("Command1")->click();
    // The separator is added to the root as to any other folder, so "/" becomes "//", which the
    // system still reads as the root.
    QCOMPARE(mediapath, "//");
    QCOMPARE(recording::log().messages, QStringList{incorrectPath});
}

void tst_findfile::folderNameNotTextCanBeChosen_data()
{
    // None of these names is valid UTF-8. The byte E9 announces two more bytes that do not follow,
    // and FF and FE cannot occur at all. So "caf\xe9" shows as "caf" and one U+FFFD.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("startedThere");
    QTest::newRow("Latin-1, started there") << QByteArray("caf\xe9") << true;
    QTest::newRow("Latin-1, chosen in the list") << QByteArray("caf\xe9") << false;
    QTest::newRow("no text at all, chosen in the list") << QByteArray("\xff\xfe") << false;
}

// A folder's name is bytes, which need not be text: the folder shows with U+FFFD where a
// byte is not, and every file the program reads from it is named by its real bytes.
void tst_findfile::folderNameNotTextCanBeChosen()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, startedThere);
    MediaFolder media;
    media.writeFrames(pirrow);
    media.writeSound(pirrow);
    const QString parent = QDir(elsewhere->path()).canonicalPath();
    const QByteArray folder = QFile::encodeName(parent) + '/' + name;
    // Renamed through the system call, which takes plain bytes. Since media is declared before the
    // guard below, the guard runs first at the end and restores the name that media's own removal
    // needs.
    QVERIFY(::rename(QFile::encodeName(media.mediaFolder()).constData(), folder.constData()) == 0);
    // Qt's own removal of the temporary folders cannot name it.
    const auto renameBack = qScopeGuard([&] {
        ::rename(folder.constData(), QFile::encodeName(media.mediaFolder()).constData());
    });

    if (startedThere) {
        // startWithoutMedia() takes the folder as text, which has no way to write a lone E9, so
        // its steps are repeated here around a raw chdir.
        QVERIFY(::chdir(folder.constData()) == 0);
        window = std::make_unique<frm_main>();
        window->Form_Load();
        QVERIFY(isShown(dialog()));
        recording::reset();
    } else {
        startWithoutMedia(parent);
        // The renamed folder is the only one in the parent, so one Down from the starting row
        // lands on it.
        QTest::keyClick(control<controls::DirectoryList>("Dir1"), Qt::Key_Down);
    }
    const QString shownName = QString::fromUtf8(name);
    QCOMPARE(control<controls::DirectoryList>("Dir1")->currentIndex().data().toString(), shownName);
    QCOMPARE(control<QLineEdit>("Text1")->text(), parent + '/' + shownName);

    QSignalSpy found(dialog(), &frm_findfile::mediaFolderFound);
    control<QPushButton>("Command1")->click();
    QCOMPARE(recording::log().messages, QStringList());
    QCOMPARE(found.count(), 1);
    QCOMPARE(MediaFolder::frameShown(found.at(0).at(0).value<QPixmap>(), pirrow), 3);
    // Text1 has lost the odd bytes to U+FFFD, but mediapath must still encode back to exactly the
    // folder's real name, or no file in it could be opened.
    QCOMPARE(files::encodeFileName(mediapath), folder + '/');

    // Plays a whole run from the odd folder: the frames must load, the one sound cue must carry
    // the real bytes, and the run must end on frame 3, the rest picture.
    window->Picture1_Click();
    QVERIFY(drive::tickToEnd(*window));
    QVERIFY(!isShown(dialog()));
    QCOMPARE(recording::log().beeps, 0);
    QCOMPARE(recording::log().cues.size(), 1);
    QCOMPARE(files::encodeFileName(recording::log().cues.at(0)), folder + "/pirrow.wav");
    QCOMPARE(MediaFolder::frameShown(picture1Of(window.get())->picture(), pirrow), 3);
}

void tst_findfile::currentFolderWithoutNameChoosesNone_data()
{
    QTest::addColumn<bool>("deleted");
    QTest::newRow("deleted") << true;
    QTest::newRow("longer than the system names") << false;
}

// The system gives no path for the current folder then; the dialog must not take the
// root for it, nor any folder the user did not choose.
void tst_findfile::currentFolderWithoutNameChoosesNone()
{
    QFETCH(bool, deleted);
    QByteArray folder = QFile::encodeName(elsewhere->path());
    QVERIFY(::chdir(folder.constData()) == 0);
    if (deleted) {
        // The process steps into the new folder and then removes it from under itself, which
        // leaves a current folder with no path.
        QVERIFY(::mkdir("gone", 0700) == 0);
        QVERIFY(::chdir("gone") == 0);
        QVERIFY(::rmdir((folder + "/gone").constData()) == 0);
    }
    // Too long a path for the temporary folder to remove: taken down a level at a time.
    const QByteArray name(200, 'd');
    // Counts the levels entered so far, so that the guard climbs and removes just those, even if a
    // check fails halfway down. It relies on the current folder still being the deepest one. In
    // the deleted case it stays 0 and the guard does nothing.
    int depth = 0;
    const auto removeDepth = qScopeGuard([&] {
        for (; depth > 0; --depth) {
            if (::chdir("..") != 0 || ::rmdir(name.constData()) != 0)
                qFatal("cannot remove the deep folders");
        }
    });
    // Each level adds 201 bytes with its separator, so 25 levels make 5025, past the 4096 that
    // Linux allows for a path. Going down one name at a time keeps each single call short enough.
    for (; !deleted && depth < 25; ++depth) {
        QVERIFY(::mkdir(name.constData(), 0700) == 0);
        QVERIFY(::chdir(name.constData()) == 0);
    }
    window = std::make_unique<frm_main>();
    window->Form_Load();
    QVERIFY(isShown(dialog()));
    recording::reset();
    // Taken after loading, so the later comparison shows that pressing OK with no folder chosen
    // left the path alone.
    const QString atStart = mediapath;

    QCOMPARE(control<QLineEdit>("Text1")->text(),
             "(no folder: the current folder cannot be named; choose one below)");
    control<QPushButton>("Command1")->click();
    QCOMPARE(recording::log().messages,
             QStringList{"No folder is chosen. Please select the correct folder."});
    QCOMPARE(mediapath, atStart);
    QVERIFY(isShown(dialog()));
}

void tst_findfile::okAfterFailedLundekRunKeepsLundekLayout()
{
    program->writeAll();
    // Makes the dialog start in the program's own media folder, so that OK can later accept it
    // without a choice in the list.
    QDir::setCurrent(program->mediaFolder());
    window = std::make_unique<frm_main>();
    window->Form_Load();
    QVERIFY(drive::trigger(window.get(), "showlundek"));
    window->about_Click();
    // Removed only after the program has started and Lundek is showing, so the run itself fails,
    // at frame 5, and brings up the dialog.
    program->remove("lundek5.bmp");
    window->Picture1_Click();
    QVERIFY(drive::tickToEnd(*window));
    QVERIFY(isShown(dialog()));
    QCOMPARE(window->nextFrame(), 5);
    // Larger than Lundek's box, and no two pixels alike, so that a scaled picture shows.
    QImage larger(50, 60, QImage::Format_RGB32);
    for (int y = 0; y < larger.height(); ++y) {
        // At most 49 * 5 = 245 and 59 * 4 = 236, so neither colour value runs over 255 and each
        // pixel keeps its own colour.
        for (int x = 0; x < larger.width(); ++x)
            larger.setPixel(x, y, qRgb(x * 5, y * 4, 200));
    }
    // The corner takes the colour of Pirrow's frame 3, so that frameShown() can still tell which
    // picture this is.
    larger.setPixel(0, 0, MediaFolder::frameColour(pirrow, 3).rgb());
    QVERIFY(larger.save(program->mediapath() + "pirrow3.bmp", "BMP"));

    control<QPushButton>("Command1")->click();

    QVERIFY(window->isVisible());
    QVERIFY(!isShown(window->aboutbox()));
    QCOMPARE(MediaFolder::frameShown(picture1Of(window.get())->picture(), pirrow), 3);
    // The title, the prompt and the box stay Lundek's although the current character turns to
    // Pirrow. The 50 by 60 picture is therefore larger than its 33 by 33 box.
    QCOMPARE(window->windowTitle(), "Lundek");
    QCOMPARE(window->findChild<QLabel *>("Label1")->text(), "Click on Lundek!");
    QCOMPARE(picture1Of(window.get())->geometry(), QRect(32, 72, 33, 33));
    // Pirrow at his own size from the box's corner, cut by the box.
    const QString misdrawn = MediaFolder::misdrawn(picture1Of(window.get()), larger);
    QVERIFY2(misdrawn.isEmpty(), qPrintable(misdrawn));
    QCOMPARE(timer1Of(window.get())->interval(), 110);
    QCOMPARE(curchar, pirrow);
    // Pirrow has no fifth frame: his next run starts from his first.
    QCOMPARE(window->nextFrame(), 0);
    QVERIFY(!timer1Of(window.get())->isEnabled());
}

void tst_findfile::frameFailureLeavesText1AsItWas()
{
    program->writeAll();
    window = std::make_unique<frm_main>();
    window->Form_Load();
    // Taken away after loading, so the start succeeds and the first tick of the run is what fails.
    program->remove("pirrow0.bmp");
    window->Picture1_Click();
    window->Timer1_Timer();
    QVERIFY(isShown(dialog()));
    QCOMPARE(control<QLineEdit>("Text1")->text(), QString());
}

// Each row is a step done to the dialog and whether it should end the program. The main window is
// hidden throughout, so the dialog is the user's only way out.
void tst_findfile::waysOutWhileMainIsHidden_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<bool>("ends");
    QTest::newRow("Exit Program") << Step([](frm_findfile &dialog) {
        controls::findControl<QPushButton>(&dialog, "Command2")->click();
    }) << true;
    QTest::newRow("closing the dialog") << Step([](frm_findfile &dialog) { dialog.close(); })
                                        << true;
    // Leaving the program running with no window at all.
    QTest::newRow("Escape is no way out")
        << Step([](frm_findfile &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }) << false;
}

void tst_findfile::waysOutWhileMainIsHidden()
{
    QFETCH(Step, step);
    QFETCH(bool, ends);
    startWithoutMedia(elsewhere->path());
    const QString path = control<QLineEdit>("Text1")->text();
    step(*dialog());
    QCOMPARE(recording::log().ends, ends ? 1 : 0);
    QVERIFY(!window->isVisible());
    // Only the Escape row goes on from here: the dialog must still be up, with its path, the
    // mediapath and the character as they were before the key.
    if (ends)
        return;
    QVERIFY(dialog()->isVisible());
    QCOMPARE(control<QLineEdit>("Text1")->text(), path);
    QCOMPARE(mediapath, program->mediapath());
    QCOMPARE(curchar, nocharacter);
    QVERIFY(recording::log().messages.isEmpty());
}

// Return and the keypad's Enter are spread over the list, the text box and both buttons, because a
// button that holds the focus could take the key for itself.
void tst_findfile::enterPressesNoButton_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Return in the folder list") << QByteArray("Dir1") << Qt::Key_Return;
    QTest::newRow("keypad Enter in the text box") << QByteArray("Text1") << Qt::Key_Enter;
    QTest::newRow("Return on OK") << QByteArray("Command1") << Qt::Key_Return;
    QTest::newRow("Return on Exit Program") << QByteArray("Command2") << Qt::Key_Return;
}

// The dialog has no default button: Enter tries no folder and ends nothing.
void tst_findfile::enterPressesNoButton()
{
    QFETCH(QByteArray, target);
    QFETCH(Qt::Key, key);
    startWithoutMedia(elsewhere->path());
    QVERIFY(QTest::qWaitForWindowActive(dialog()));
    auto *receiver = dialog()->findChild<QWidget *>(QLatin1String(target));
    QVERIFY(receiver);
    receiver->setFocus();
    QTest::keyClick(receiver, key);
    // A pressed OK would leave a message, as this folder has no pictures, and a pressed Exit
    // Program would raise the count of ends. Neither may show.
    QVERIFY(recording::log().messages.isEmpty());
    QCOMPARE(recording::log().ends, 0);
    QVERIFY(dialog()->isVisible());
    QVERIFY(!control<QPushButton>("Command1")->isDefault());
    QVERIFY(!control<QPushButton>("Command2")->isDefault());
}

QTEST_MAIN(tst_findfile)
#include "tst_findfile.moc"
