// SPDX-License-Identifier: MIT
#include "folderdialog/frm_findfile.h"

#include "appearance/classicforms.h"
#include "artwork/artwork.h"
#include "controls/directorylist.h"
#include "controls/placement.h"
#include "controls/windowflags.h"
#include "core/mediafiles.h"
#include "core/mod_media.h"
#include "core/twips.h"
#include "files/loadpicture.h"
#include "platform/services.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace mod_media;

frm_findfile::frm_findfile(QWidget *parent)
    : QDialog(parent, controls::captionAndCloseOnly(Qt::Tool))
{
    setObjectName(QStringLiteral("frm_findfile"));
    setWindowTitle(tr("Can't Find Media Files!"));
    setFont(appearance::classicFont());
    setWindowIcon(artwork::folderIcon());

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twips::rect(0, 120, 5415, 285));
    Text1->setReadOnly(true);
    QPalette grey = Text1->palette();
    grey.setColor(QPalette::Base, appearance::classicGrey);
    grey.setColor(QPalette::Text, Qt::black);
    Text1->setPalette(grey);
    Text1->setAccessibleName(tr("Chosen folder"));
    Text1->setAccessibleDescription(tr("The folder chosen in the list below"));

    Dir1 = new controls::DirectoryList(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(twips::rect(0, 480, 2415, 2730));
    Dir1->setAccessibleName(tr("Folders"));
    Dir1->setAccessibleDescription(tr("Choose the folder that holds the pictures and sounds"));
    connect(Dir1, &controls::DirectoryList::changed, this, &frm_findfile::Dir1_Change);

    Label1 = new QLabel(tr("Please select the folder that contains the picture and sound files "
                           "that came with this program.  The original name of the folder is "
                           "\"media\".  If you have renamed this folder, please select it using "
                           "the folder tree on the left."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twips::rect(2760, 600, 2535, 1455));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setAccessibleDescription(tr("What to do"));

    Command1 = createButton(tr("OK"), QStringLiteral("Command1"), twips::rect(2640, 2400, 1095, 495),
                            tr("Use the chosen folder"));
    connect(Command1, &QPushButton::clicked, this, &frm_findfile::Command1_Click);
    Command2 = createButton(tr("Exit Program"), QStringLiteral("Command2"),
                            twips::rect(4080, 2400, 1095, 495), tr("End the program"));
    connect(Command2, &QPushButton::clicked, this, &frm_findfile::Command2_Click);

    setFixedSize(twips::size(5460, 3270));
    controls::placeWindow(this, QPoint(twips::pixels(1590), twips::pixels(3585)));
}

// Qt would make the first button the default, and Enter anywhere in the dialog, the
// folder list's own Enter included, would try the folder.
QPushButton *frm_findfile::createButton(const QString &text, const QString &name,
                                        const QRect &geometry, const QString &description)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAccessibleDescription(description);
    button->setAutoDefault(false);
    return button;
}

void frm_findfile::showAtStart()
{
    show();
    showDir1Path();
}

void frm_findfile::Dir1_Change()
{
    showDir1Path();
}

// A current folder that was deleted, or whose path is too long for the system to give,
// starts the list at no folder: the text box says so, and OK asks for one, where it
// would otherwise try the root.
void frm_findfile::showDir1Path()
{
    const QString path = Dir1->shownPath();
    if (path.isEmpty())
        Text1->setText(tr("(no folder: the current folder cannot be named; choose one below)"));
    else
        Text1->setText(path);
}

void frm_findfile::Command1_Click()
{
    // The list's own path, not Text1's: the text box only follows the list.
    const QString folder = Dir1->path();
    if (folder.isEmpty()) {
        platform::messageBox(tr("No folder is chosen. Please select the correct folder."));
        return;
    }
    mediapath = chosenMediaPath(folder);
    // Read once, and handed on as read: the picture the main window shows is the
    // one that passed the check.
    const std::optional<QPixmap> restPicture =
        files::loadPicture(restPicturePath(mediapath, stemOf(pirrow)));
    if (!restPicture) {
        platform::messageBox(tr("Incorrect path. Please select the correct folder."));
        return;
    }
    emit mediaFolderFound(*restPicture);
}

void frm_findfile::Command2_Click()
{
    platform::endProgram();
}

void frm_findfile::closeEvent(QCloseEvent *event)
{
    event->accept();
    platform::endProgram();
}
