// SPDX-License-Identifier: MIT
#include "aboutwindow/frm_aboutbox.h"

#include "appearance/classicforms.h"
#include "artwork/artwork.h"
#include "controls/picturebox.h"
#include "controls/placement.h"
#include "controls/windowflags.h"
#include "core/twips.h"
#include "platform/services.h"

#include <QCursor>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

namespace {

constexpr QColor darkBlue(0, 0, 192);
constexpr QColor linkBlue(0, 0, 255);

// The classic forms' font with every attribute set, so that nothing inside the frame
// takes on the caption's bold underline.
QFont plainFont()
{
    QFont font = appearance::classicFont();
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    return font;
}

}

frm_aboutbox::frm_aboutbox(QWidget *parent)
    : QDialog(parent, controls::captionAndCloseOnly(Qt::Dialog))
{
    setObjectName(QStringLiteral("frm_aboutbox"));
    setWindowTitle(tr("About"));
    setWindowIcon(artwork::aboutIcon());
    setFont(plainFont());
    QPalette grey = palette();
    grey.setColor(QPalette::Window, appearance::classicGrey);
    grey.setColor(QPalette::Button, appearance::classicGrey);
    setPalette(grey);
    setAutoFillBackground(true);

    Picture1 = new controls::PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twips::rect(0, 120, 2105, 4815));
    Picture1->setPicture(artwork::aboutPicture());
    // Nothing happens on a click here, so the picture takes no focus, Enter
    // always reaches Done, and a screen reader offers nothing to press.
    Picture1->setPressable(false);
    Picture1->setAccessibleName(tr("Pirrow and Lundek"));
    Picture1->setAccessibleDescription(tr("Pirrow sings above a meadow while Lundek hops in front of him"));

    Frame1 = new QGroupBox(tr("About This Cool Program"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twips::rect(2160, 600, 3015, 3135));
    QFont caption(QStringLiteral("Tahoma"));
    caption.setPointSizeF(9);
    caption.setBold(true);
    caption.setUnderline(true);
    Frame1->setFont(caption);
    // The credit line sits just under the caption, where Fusion would draw the
    // border and tint the inside; the classic frame runs its border through
    // the caption and leaves the inside the window's own grey. A widget does
    // not own its style: as the frame's child, it outlives the frame's painting.
    if (QStyle *classic = QStyleFactory::create(QStringLiteral("Windows"))) {
        classic->setParent(Frame1);
        Frame1->setStyle(classic);
    }
    Frame1->setAccessibleName(Frame1->title());
    Frame1->setAccessibleDescription(tr("Who made the program, its version and where to find its makers"));

    lblmadeby = addLabel("lblmadeby", tr("The Dornavey Animation authors"),
                         twips::rect(240, 240, 2535, 255));
    lblmadeby->setAccessibleDescription(tr("Who made the program"));

    lblversion = addLabel("lblversion", tr("Version 2.1"), twips::rect(1080, 480, 855, 255));
    QPalette version = lblversion->palette();
    version.setColor(QPalette::Window, appearance::classicGrey);
    version.setColor(QPalette::WindowText, darkBlue);
    lblversion->setPalette(version);
    lblversion->setAutoFillBackground(true);
    lblversion->setAccessibleDescription(tr("The program's version"));

    txtemail = addLink("txtemail", QStringLiteral("hello@example.org"),
                       twips::rect(840, 1080, 1575, 285));
    txtemail->setAccessibleName(tr("E-mail address"));
    txtemail->setAccessibleDescription(tr("Where to write to the program's makers"));

    txthomepage = addLink("txthomepage", QStringLiteral("dornavey.example.org"),
                          twips::rect(480, 1320, 2175, 285));
    txthomepage->setAccessibleName(tr("Home page"));
    txthomepage->setAccessibleDescription(tr("The program's page on the web"));

    lbldisclaimer = addLabel("lbldisclaimer",
                             tr("Dornavey Animation is not affiliated with the owners of the pictures "
                                "and sounds you put in its media folder; they remain their owners' "
                                "property."),
                             twips::rect(120, 2160, 2775, 855));
    lbldisclaimer->setWordWrap(true);
    lbldisclaimer->setAccessibleDescription(tr("Who owns the pictures and sounds"));

    Command1 = new QPushButton(tr("Done"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twips::rect(2160, 4200, 3015, 375));
    Command1->setDefault(true);
    Command1->setFocus();
    Command1->setAccessibleName(Command1->text());
    Command1->setAccessibleDescription(tr("Close this window"));
    connect(Command1, &QPushButton::clicked, this, &frm_aboutbox::Command1_Click);

    setFixedSize(twips::size(5190, 5040));
    controls::placeWindow(this, QPoint(twips::pixels(2130), twips::pixels(1995)));
}

// Nothing of the program destroys this window: it goes with the main window, and that
// only once the event loop has returned without any of the program's own ways out.
// Its going then ends the program as those do, at once, with none of the teardown
// after main(): on Windows that teardown may wait for a cue still playing.
frm_aboutbox::~frm_aboutbox()
{
    platform::endProgram();
}

QLabel *frm_aboutbox::addLabel(const char *name, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, Frame1);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFont(plainFont());
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setAccessibleName(text);
    return label;
}

QLineEdit *frm_aboutbox::addLink(const char *name, const QString &address, const QRect &geometry)
{
    auto *link = new QLineEdit(address, Frame1);
    link->setObjectName(QLatin1String(name));
    link->setGeometry(geometry);
    link->setFrame(false);
    link->setReadOnly(true);
    link->setAlignment(Qt::AlignHCenter);
    QFont font = plainFont();
    font.setUnderline(true);
    link->setFont(font);
    QPalette colours = link->palette();
    colours.setColor(QPalette::Base, appearance::classicGrey);
    colours.setColor(QPalette::Text, linkBlue);
    link->setPalette(colours);
    // After setReadOnly, which puts back an arrow of its own.
    link->setCursor(artwork::linkCursor());
    return link;
}

// The window has no cancel button: Done, Enter and the title bar close it.
void frm_aboutbox::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frm_aboutbox::Command1_Click()
{
    hide();
}
