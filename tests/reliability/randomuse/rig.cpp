// SPDX-License-Identifier: MIT
#include "rig.h"

#include "aboutwindow/frm_aboutbox.h"
#include "controls/directorylist.h"
#include "controls/intervaltimer.h"
#include "controls/picturebox.h"
#include "core/mod_media.h"
#include "folderdialog/frm_findfile.h"
#include "mainwindow/frm_main.h"
#include "mediafolder.h"
#include "recording.h"
#include "shown.h"
#include "windowparts.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include "controls/foldertreemodel.h"
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace randomuse {
namespace {

// The canonical path of a folder that does not exist is an empty string, so the folder must be on
// the disk before this is asked.
QString canonical(const QString &folder)
{
    return QDir(folder).canonicalPath();
}

// The solid colour of a frame, as the fixture draws it, or the fixture's cue.
void writeMediaFile(MediaFolder &media, int file)
{
    const MediaFile which = mediaFile(file);
    if (which.frame < 0) {
        media.writeSound(which.character);
        return;
    }
    QImage frame(12, 12, QImage::Format_RGB32);
    frame.fill(MediaFolder::frameColour(which.character, which.frame));
    // The format is named here, so the file holds a BMP whatever its name ends in.
    frame.save(media.mediapath() + mediaFileName(file), "BMP");
}

}

// The files are written before the paths are taken, and the recording starts last because it needs
// the finished m_programFolder. No window is made yet: that waits for a start event, and until
// then seen() gives a default Seen.
Rig::Rig()
    : m_program(std::make_unique<MediaFolder>())
    , m_spare(std::make_unique<MediaFolder>())
    , m_startingFolder(QDir::currentPath())
{
    m_program->writeAll();
    m_spare->writeAll();
    m_programFolder = canonical(m_program->programFolder());
    m_folders = {canonical(m_program->mediaFolder()), canonical(m_spare->mediaFolder()),
                 canonical(m_empty.path())};
    recording::startAfresh(m_programFolder);
}

// This body runs before the members are destroyed, so the window goes while its media folders
// still exist. A start event may have left the process inside one of those temporary folders, and
// Windows removes no folder that is a process's current one, so the process steps out first.
Rig::~Rig()
{
    m_window.reset();
    QDir::setCurrent(m_startingFolder);
}

void Rig::trigger(const char *action)
{
    m_window->findChild<QAction *>(QLatin1String(action))->trigger();
}

// The old file goes first in every case, which is all that a missing file needs; removing one that
// is already gone does no harm. Any folder number but programMedia means the spare folder.
void Rig::setFile(const Event &event)
{
    MediaFolder &media = event.folder == programMedia ? *m_program : *m_spare;
    const QString path = media.mediapath() + mediaFileName(event.file);
    QFile::remove(path);
    if (event.state == FileState::present) {
        writeMediaFile(media, event.file);
    } else if (event.state == FileState::damaged) {
        // A picture's signature and then nothing a reader can use.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // That makes 42 bytes, fewer than the 54 of a BMP's file header and usual info header. A
        // cue gets the same bytes and so lacks the RIFF mark of a WAV file.
        file.write(QByteArray("BM") + QByteArray(40, '\x7f'));
    }
}

// Every kind but setFile and start uses m_window unchecked, so a start must have come before.
void Rig::apply(const Event &event)
{
    switch (event.kind) {
    case Event::setFile:
        return setFile(event);
    case Event::start:
        // The folder list starts in the process's current folder.
        QDir::setCurrent(m_folders[event.folder]);
        recording::setProgramFolder(m_programFolder);
        m_window = std::make_unique<frm_main>();
        m_window->Form_Load();
        return;
    case Event::click:
        return m_window->Picture1_Click();
    case Event::tick:
        // Calling the handler directly makes a tick an event like any other, with no waiting for
        // real time. It runs even when the timer is disabled, so the caller has to leave such
        // ticks out.
        return m_window->Timer1_Timer();
    case Event::showPirrow:
        return trigger("showpirrow");
    case Event::showLundek:
        return trigger("showlundek");
    case Event::about:
        return trigger("about");
    case Event::done:
        return controls::findControl<QPushButton>(m_window->aboutbox(), "Command1")->click();
    case Event::choose: {
        auto *list = controls::findControl<controls::DirectoryList>(m_window->findfile(), "Dir1");
        // The cast is unchecked: it holds only while Dir1 keeps a FolderTreeModel as its model.
        auto *model = static_cast<controls::FolderTreeModel *>(list->model());
        list->setCurrentIndex(model->index(m_folders[event.folder]));
        return;
    }
    case Event::ok:
        return controls::findControl<QPushButton>(m_window->findfile(), "Command1")->click();
    }
}

Seen Rig::seen() const
{
    Seen seen;
    if (!m_window)
        return seen;
    const frm_findfile *dialog = m_window->findfile();
    seen.mainShown = m_window->isVisible();
    seen.aboutShown = isShown(m_window->aboutbox());
    seen.dialogShown = isShown(dialog);
    seen.caption = m_window->windowTitle();
    seen.prompt = m_window->findChild<QLabel *>(QStringLiteral("Label1"))->text();
    seen.pictureBox = picture1Of(m_window.get())->geometry();
    const QPixmap picture = picture1Of(m_window.get())->picture();
    // The picture is tried against both characters; if neither knows it, the defaults 0 and -1
    // stay.
    for (qint16 character : {mod_media::pirrow, mod_media::lundek}) {
        const int frame = MediaFolder::frameShown(picture, character);
        if (frame >= 0) {
            seen.pictureCharacter = character;
            seen.pictureFrame = frame;
        }
    }
    seen.timerEnabled = timer1Of(m_window.get())->isEnabled();
    seen.interval = timer1Of(m_window.get())->interval();
    seen.framenum = m_window->nextFrame();
    seen.curchar = mod_media::curchar;
    seen.charname = mod_media::charname;
    seen.mediapath = mod_media::mediapath;
    seen.folderText =
        dialog ? controls::findControl<QLineEdit>(dialog, "Text1")->text() : QString();
    const recording::Log &log = recording::log();
    seen.beeps = log.beeps;
    seen.cues = log.cues.size();
    // With no cues the index is -1, for which value() returns an empty string, so an empty log
    // needs no check of its own.
    seen.lastCue = log.cues.value(log.cues.size() - 1);
    seen.messages = log.messages.size();
    seen.lastMessage = log.messages.value(log.messages.size() - 1);
    seen.ends = log.ends;
    return seen;
}

}
