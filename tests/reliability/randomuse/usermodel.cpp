#include "usermodel.h"

namespace randomuse {
namespace {

const QString incorrectPath = QStringLiteral("Incorrect path. Please select the correct folder.");

QString stem(int character)
{
    return character == 1 ? QStringLiteral("pirrow")
        : character == 2  ? QStringLiteral("lundek")
                          : QString();
}

int frames(int character)
{
    return character == 1 ? 4 : character == 2 ? 13 : 0;
}

// Layouts are in twips, fifteen to a pixel.
QRect pixels(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

const QRect pirrowBox = pixels(240, 720, 1095, 1215);
const QRect lundekBox = pixels(480, 1080, 495, 495);

}

UserModel::UserModel(const QString &programFolder, const Folders &folders)
    : programFolder(programFolder)
    , folders(folders)
{
    state.caption = QStringLiteral("Pirrow");
    state.prompt = QStringLiteral("Click on Pirrow!");
    state.pictureBox = pirrowBox;
}

bool UserModel::enabled(const Event &event) const
{
    switch (event.kind) {
    case Event::setFile:
        return event.folder == programMedia || event.folder == spareMedia;
    case Event::start:
        return !started;
    case Event::click:
    case Event::showPirrow:
    case Event::showLundek:
    case Event::about:
        return started && state.mainShown;
    case Event::tick:
        return started && state.timerEnabled && state.interval > 0;
    case Event::done:
        return started && state.aboutShown;
    case Event::choose:
    case Event::ok:
        return started && state.dialogShown;
    }
    return false;
}

bool UserModel::loads(const QString &path) const
{
    for (int folder : {programMedia, spareMedia}) {
        for (int file = 0; file < mediaFileCount; ++file) {
            if (path == folders[folder] + QLatin1Char('/') + mediaFileName(file))
                return files[folder][file] == FileState::present && file < 17;
        }
    }
    return false;
}

// The picture's file name tells whose frame it is: its stem and its number.
void UserModel::showPicture(const QString &path)
{
    const QString name = path.section(QLatin1Char('/'), -1);
    state.pictureCharacter = name.startsWith(QLatin1String("pirrow")) ? 1 : 2;
    state.pictureFrame = name.mid(6).chopped(4).toInt();
}

// A picture that does not load hands over to the folder dialog, whatever loaded it:
// a frame of a run or the rest picture of a character command.
void UserModel::failed()
{
    state.mainShown = false;
    state.aboutShown = false;
    ++state.beeps;
    state.dialogShown = true;
    state.timerEnabled = false;
}

// Changing to the other character ends the run of the one before, so that the next
// run starts from the first frame; choosing the same one again leaves the run alone.
void UserModel::select(int character)
{
    if (state.curchar != 0 && state.curchar != character) {
        state.timerEnabled = false;
        state.framenum = 0;
    }
    state.curchar = character;
    state.charname = stem(character);
}

void UserModel::cue()
{
    ++state.cues;
    state.lastCue = state.mediapath + state.charname + QStringLiteral(".wav");
}

void UserModel::apply(const Event &event)
{
    if (!enabled(event))
        return;
    switch (event.kind) {
    case Event::setFile:
        files[event.folder][event.file] = event.state;
        return;
    case Event::start:
        started = true;
        listFolder = folders[event.folder];
        state.mediapath = programFolder + QStringLiteral("/media/");
        if (loads(state.mediapath + QStringLiteral("pirrow3.bmp"))) {
            showPicture(state.mediapath + QStringLiteral("pirrow3.bmp"));
            state.curchar = 1;
            state.charname = stem(1);
            state.interval = 100;
            state.mainShown = true;
        } else {
            ++state.beeps;
            state.dialogShown = true;
            state.folderText = listFolder;
        }
        return;
    case Event::showPirrow: {
        state.pictureBox = pirrowBox;
        const QString rest = state.mediapath + QStringLiteral("pirrow3.bmp");
        if (!loads(rest))
            return failed();
        showPicture(rest);
        state.prompt = QStringLiteral("Click on Pirrow!");
        state.interval = 100;
        state.caption = QStringLiteral("Pirrow");
        select(1);
        return;
    }
    case Event::showLundek: {
        state.prompt = QStringLiteral("Click on Lundek!");
        state.pictureBox = lundekBox;
        const QString rest = state.mediapath + QStringLiteral("lundek12.bmp");
        if (!loads(rest))
            return failed();
        showPicture(rest);
        state.interval = 10;
        state.caption = QStringLiteral("Lundek");
        select(2);
        return;
    }
    case Event::about:
        state.aboutShown = true;
        return;
    case Event::done:
        state.aboutShown = false;
        return;
    case Event::click:
        state.timerEnabled = true;
        return;
    case Event::tick: {
        if (state.curchar == 1 && state.framenum == 0)
            cue();
        const QString frame = state.mediapath + stem(state.curchar)
            + QString::number(state.framenum) + QStringLiteral(".bmp");
        if (!loads(frame))
            return failed();
        showPicture(frame);
        ++state.framenum;
        if (state.framenum == frames(state.curchar)) {
            state.framenum = 0;
            state.timerEnabled = false;
        }
        if (state.curchar == 2 && state.framenum == 2)
            cue();
        return;
    }
    case Event::choose:
        if (folders[event.folder] != listFolder) {
            listFolder = folders[event.folder];
            state.folderText = listFolder;
        }
        return;
    case Event::ok: {
        state.mediapath = listFolder + QLatin1Char('/');
        const QString rest = state.mediapath + QStringLiteral("pirrow3.bmp");
        if (!loads(rest)) {
            ++state.messages;
            state.lastMessage = incorrectPath;
            return;
        }
        showPicture(rest);
        select(1);
        state.aboutShown = false;
        state.dialogShown = false;
        state.interval = 110;
        state.mainShown = true;
        return;
    }
    }
}

}
