// SPDX-License-Identifier: MIT
#include "mainwindow/frm_main.h"

#include "aboutwindow/frm_aboutbox.h"
#include "appearance/fonts.h"
#include "appearance/windowicon.h"
#include "artwork/artwork.h"
#include "controls/intervaltimer.h"
#include "controls/picturebox.h"
#include "controls/placement.h"
#include "controls/windowflags.h"
#include "core/mediafiles.h"
#include "core/mod_media.h"
#include "core/twips.h"
#include "folderdialog/frm_findfile.h"
#include "platform/services.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>

#if QT_CONFIG(accessibility)
#include <QAccessibleWidget>
#endif

using namespace mod_media;

#if QT_CONFIG(accessibility)
// A window of plain QWidget would be an unnamed filler to a screen reader, as would
// the client area between it and its controls: the window is a frame named by its
// caption, and the client area a plain panel.
QAccessibleInterface *frm_main::accessibleInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String(frm_main::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget && qobject_cast<frm_main *>(widget->parent())
        && widget->objectName() == QLatin1String("client"))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    return nullptr;
}
#endif

frm_main::frm_main(QWidget *parent)
    : QWidget(parent, controls::captionAndCloseOnly(Qt::Window))
    , m_menuBar(new QMenuBar(this))
{
    setObjectName(QStringLiteral("frm_main"));
    setWindowTitle(tr(character(pirrow).caption));
    // Start-up: 1.9 M instructions fewer before the first paint (docs/performance.md,
    // "Start-up departures").
    appearance::setWindowIconAfterFirstPaint(this, artwork::mainIcon());

    // The window needs of QMainWindow only the menu bar above the client area, which
    // resizeEvent places; the rest of its code would only lengthen the start.
    // Start-up: 0.25 M instructions and 0.4 MiB less (docs/performance.md, "Start-up departures").
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    Label1 = createLabel(m_client);
    Picture1 = createPicture(m_client);
    setPictureAccessibleTexts(pirrow);

    Timer1 = new controls::IntervalTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &controls::IntervalTimer::timeout, this, &frm_main::Timer1_Timer);

    createMenus();

    // The controls keep their places whatever the frame and menu bar take, so
    // the client area below the menu bar gets the whole layout size.
    const QSize clientSize = twips::size(1560, 2100);
    resize(clientSize.width(), clientSize.height() + menuBarHeight(clientSize.width()));
    controls::placeWindow(this, QPoint(twips::pixels(3510), twips::pixels(3030)));
}

frm_main::~frm_main() = default;

QLabel *frm_main::createLabel(QWidget *client)
{
    auto *label = new QLabel(tr(character(pirrow).prompt), client);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(twips::rect(360, 120, 855, 495));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Start-up: 1.25 M instructions fewer than asking for the family by its own name
    // (docs/performance.md, "Start-up departures").
    QFont prompt = appearance::standInFont(QStringLiteral("Cartoonist Simple"));
    prompt.setPointSizeF(8.25);
    // The prompts are plain letters that every stand-in has. Without font
    // merging, Qt does not have fontconfig rank all installed fonts as
    // fallbacks for the label before its first paint.
    prompt.setStyleStrategy(QFont::NoFontMerging);
    label->setFont(prompt);
    label->setAccessibleDescription(tr("What to do"));
    return label;
}

controls::PictureBox *frm_main::createPicture(QWidget *client)
{
    auto *picture = new controls::PictureBox(client);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setGeometry(twips::rect(character(pirrow).box));
    connect(picture, &controls::PictureBox::clicked, this, &frm_main::Picture1_Click);
    return picture;
}

void frm_main::createMenus()
{
    QMenu *file = m_menuBar->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("file"));
    QMenu *show = file->addMenu(tr("Show..."));
    show->setObjectName(QStringLiteral("show"));
    show->addAction(tr("&Pirrow"), QKeySequence(Qt::CTRL | Qt::Key_P), this,
                    &frm_main::showpirrow_Click)
        ->setObjectName(QStringLiteral("showpirrow"));
    show->addAction(tr("&Lundek"), QKeySequence(Qt::CTRL | Qt::Key_L), this,
                    &frm_main::showlundek_Click)
        ->setObjectName(QStringLiteral("showlundek"));
    file->addAction(tr("&Exit"), QKeySequence(Qt::CTRL | Qt::Key_E), this, &frm_main::exit_Click)
        ->setObjectName(QStringLiteral("exit"));

    QMenu *info = m_menuBar->addMenu(tr("&Info"));
    info->setObjectName(QStringLiteral("info"));
    info->addAction(tr("&About"), QKeySequence(Qt::CTRL | Qt::Key_A), this, &frm_main::about_Click)
        ->setObjectName(QStringLiteral("about"));
}

// The other two windows are made by the first handler that shows one: most
// starts show neither, and building them would only delay the first sight of Pirrow.
// Start-up: their constructors take 17.3 M and 3.2 M instructions (docs/performance.md,
// "Start-up departures").
frm_aboutbox &frm_main::ensureAboutbox()
{
    if (!m_aboutbox)
        m_aboutbox = std::make_unique<frm_aboutbox>();
    return *m_aboutbox;
}

frm_findfile &frm_main::ensureFindfile()
{
    if (!m_findfile) {
        m_findfile = std::make_unique<frm_findfile>();
        connect(m_findfile.get(), &frm_findfile::mediaFolderFound, this,
                &frm_main::findfile_MediaFolderFound);
    }
    return *m_findfile;
}

void frm_main::hideAboutbox()
{
    if (m_aboutbox)
        m_aboutbox->hide();
}

void frm_main::hideFindfile()
{
    if (m_findfile)
        m_findfile->hide();
}

void frm_main::Form_Load()
{
    const QString programFolder = platform::programFolder();
    mediapath = programFolder.isEmpty() ? QString() : programMediaPath(programFolder);
    if (mediapath.isEmpty() || !Picture1->load(restPicturePath(mediapath, stemOf(pirrow)))) {
        // Unlike a failed frame, this leaves the about window alone, which no one
        // can have opened yet, and shows where the folder list starts.
        platform::beep();
        hide();
        ensureFindfile().showAtStart();
        return;
    }
    curchar = pirrow;
    charname = stemOf(pirrow);
    Timer1->setInterval(character(pirrow).interval);
    show();
}

void frm_main::selectCharacter(qint16 code)
{
    if (curchar != nocharacter && curchar != code) {
        Timer1->setEnabled(false);
        framenum = 0;
    }
    charname = stemOf(code);
    curchar = code;
    setPictureAccessibleTexts(code);
}

void frm_main::setPictureAccessibleTexts(qint16 code)
{
    const QString name = tr(character(code).caption);
    Picture1->setAccessibleName(name);
    Picture1->setAccessibleDescription(
        tr("Click, or press Space, to play %1's animation").arg(name));
}

// Pirrow's prompt goes up once his rest picture has loaded, Lundek's before his is
// tried, on purpose: a command whose picture fails leaves the window as far as it got,
// and so it comes back from the folder dialog, after a failed Lundek command with
// Lundek's prompt, after a failed Pirrow command with the prompt it had before.
void frm_main::showpirrow_Click()
{
    const Character &row = character(pirrow);
    Picture1->setGeometry(twips::rect(row.box));
    if (!showRestPicture(pirrow))
        return;
    Label1->setText(tr(row.prompt));
    Timer1->setInterval(row.interval);
    setWindowTitle(tr(row.caption));
    selectCharacter(pirrow);
}

void frm_main::showlundek_Click()
{
    const Character &row = character(lundek);
    Label1->setText(tr(row.prompt));
    Picture1->setGeometry(twips::rect(row.box));
    if (!showRestPicture(lundek))
        return;
    Timer1->setInterval(row.interval);
    setWindowTitle(tr(row.caption));
    selectCharacter(lundek);
}

// Handing a failed command to the folder dialog mends a fault; it is not the commands'
// plain way. A command cannot go on without its rest picture: left to itself, it would
// end the program or leave the window showing one character under the other's name.
// As after a failed frame, the user points at the media again and the program goes on.
bool frm_main::showRestPicture(qint16 code)
{
    if (Picture1->load(restPicturePath(mediapath, stemOf(code))))
        return true;
    pictureFailed();
    return false;
}

void frm_main::about_Click()
{
    frm_aboutbox &about = ensureAboutbox();
    about.show();
    about.raise();
    about.activateWindow();
}

void frm_main::exit_Click()
{
    platform::endProgram();
}

// A menu bar that the desktop shows in a global menu takes no room in the window.
int frm_main::menuBarHeight(int width) const
{
    return m_menuBar->isNativeMenuBar() ? 0 : m_menuBar->heightForWidth(width);
}

void frm_main::resizeEvent(QResizeEvent *)
{
    const int bar = menuBarHeight(width());
    m_menuBar->setGeometry(0, 0, width(), bar);
    m_client->setGeometry(0, bar, width(), height() - bar);
}

void frm_main::closeEvent(QCloseEvent *event)
{
    event->accept();
    platform::endProgram();
}

// A picture that will not load means the media folder has gone: hand over to
// the folder dialog until it has found the folder.
void frm_main::pictureFailed()
{
    hide();
    hideAboutbox();
    platform::beep();
    ensureFindfile().show();
    Timer1->setEnabled(false);
}

// Pirrow whatever the failed run was, but in the layout the last command left.
void frm_main::findfile_MediaFolderFound(const QPixmap &restPicture)
{
    Picture1->setPicture(restPicture);
    selectCharacter(pirrow);
    hideAboutbox();
    hideFindfile();
    Timer1->setInterval(110);
    show();
}
