// SPDX-License-Identifier: MIT
#include "usermodel.h"

#include "facts.h"

namespace randomuse {
namespace {

const QString incorrectPath = QStringLiteral("Incorrect path. Please select the correct folder.");

// Empty for no character, as before the first picture loads.
QString stem(int code)
{
    const CharacterFacts *character = findFacts(code);
    return character ? QString::fromLatin1(character->stem) : QString();
}

// The rest picture is the last frame of the run, numbered from 0: with four frames the name is the
// stem followed by 3.bmp. A run that plays to its end therefore leaves the rest picture showing.
QString restPicture(int code)
{
    return stem(code) + QString::number(facts(code).frames - 1) + QStringLiteral(".bmp");
}

}

UserModel::UserModel(const QString &programFolder, const Folders &folders)
    : programFolder(programFolder)
    , folders(folders)
{
    // Neither start nor OK sets these three, so they hold from here until a character command
    // changes them.
    state.caption = QLatin1String(facts(pirrow).caption);
    state.prompt = QLatin1String(facts(pirrow).prompt);
    state.pictureBox = facts(pirrow).box;
}

bool UserModel::enabled(const Event &event) const
{
    switch (event.kind) {
    case Event::setFile:
        // This also holds before the start. Only these two folders have a row in files, so any
        // other must be refused here, before apply() uses the folder as an index.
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

// Paths are compared as text, so mediapath must be spelled exactly as a folder plus one slash. An
// unknown name, a file that is not present and a file with a negative frame all count as not
// loading.
bool UserModel::loads(const QString &path) const
{
    for (int folder : {programMedia, spareMedia}) {
        for (int file = 0; file < mediaFileCount; ++file) {
            if (path == folders[folder] + QLatin1Char('/') + mediaFileName(file))
                return files[folder][file] == FileState::present && mediaFile(file).frame >= 0;
        }
    }
    return false;
}

// The picture's file name tells whose frame it is: its stem and its number.
void UserModel::showPicture(const QString &path)
{
    const QString name = path.section(QLatin1Char('/'), -1);
    for (const CharacterFacts &row : characters) {
        if (name.startsWith(QLatin1String(row.stem))) {
            state.pictureCharacter = row.code;
            // For pirrow3.bmp, mid() leaves 3.bmp, chopped(4) takes off the extension and the
            // frame is 3. Callers check loads() first, so the name has this form.
            state.pictureFrame = name.mid(qsizetype(qstrlen(row.stem))).chopped(4).toInt();
        }
    }
}

// A picture that does not load hands over to the folder dialog, whatever loaded it:
// a frame of a run or the rest picture of a character command.
void UserModel::failed()
{
    // The character and framenum stay as they were. If frame 2 of pirrow fails, OK selects pirrow
    // again without a reset, and the next click resumes at frame 2.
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
    // Counted as asked for, whether or not the file is there. The name comes from charname, so
    // select() or start must have set it.
    state.lastCue = state.mediapath + state.charname + QStringLiteral(".wav");
}

void UserModel::apply(const Event &event)
{
    if (!enabled(event))
        return;
    switch (event.kind) {
    case Event::setFile:
        // Nothing on show changes now; the new state counts from the next load.
        files[event.folder][event.file] = event.state;
        return;
    case Event::start:
        started = true;
        listFolder = folders[event.folder];
        state.mediapath = programFolder + QStringLiteral("/media/");
        if (loads(state.mediapath + restPicture(pirrow))) {
            showPicture(state.mediapath + restPicture(pirrow));
            state.curchar = pirrow;
            state.charname = stem(pirrow);
            state.interval = facts(pirrow).interval;
            state.mainShown = true;
        } else {
            ++state.beeps;
            state.dialogShown = true;
            state.folderText = listFolder;
        }
        return;
    case Event::showPirrow: {
        // Set before the load, so the box changes even when the picture fails, while prompt,
        // caption and character then stay as they were.
        state.pictureBox = facts(pirrow).box;
        const QString rest = state.mediapath + restPicture(pirrow);
        if (!loads(rest))
            return failed();
        showPicture(rest);
        state.prompt = QLatin1String(facts(pirrow).prompt);
        state.interval = facts(pirrow).interval;
        state.caption = QLatin1String(facts(pirrow).caption);
        select(pirrow);
        return;
    }
    case Event::showLundek: {
        // Here the prompt changes ahead of the load as well as the box, so both stay changed after
        // a failure.
        state.prompt = QLatin1String(facts(lundek).prompt);
        state.pictureBox = facts(lundek).box;
        const QString rest = state.mediapath + restPicture(lundek);
        if (!loads(rest))
            return failed();
        showPicture(rest);
        state.interval = facts(lundek).interval;
        state.caption = QLatin1String(facts(lundek).caption);
        select(lundek);
        return;
    }
    case Event::about:
        state.aboutShown = true;
        return;
    case Event::done:
        state.aboutShown = false;
        return;
    case Event::click:
        // framenum is left alone, so a click during a run does not restart it.
        state.timerEnabled = true;
        return;
    case Event::tick: {
        // A character's cue starts on the tick that shows its cue frame, before
        // that frame loads or once it is shown.
        const CharacterFacts *current = findFacts(state.curchar);
        // Kept because framenum moves on before the later cue is decided.
        const int shown = state.framenum;
        const bool cueTick = current && current->cueFrame == shown;
        if (cueTick && current->cueBeforeLoading)
            cue();
        const QString frame = state.mediapath + stem(state.curchar)
            + QString::number(shown) + QStringLiteral(".bmp");
        // A cue due before loading has already been counted here; one due afterwards is dropped.
        // framenum still names the frame that failed.
        if (!loads(frame))
            return failed();
        showPicture(frame);
        ++state.framenum;
        // With four frames, the tick that shows frame 3 brings framenum to 4, which resets it to 0
        // and stops the timer.
        if (current && state.framenum == current->frames) {
            state.framenum = 0;
            state.timerEnabled = false;
        }
        if (cueTick && !current->cueBeforeLoading)
            cue();
        return;
    }
    case Event::choose:
        // Choosing the folder already listed leaves folderText as it was.
        if (folders[event.folder] != listFolder) {
            listFolder = folders[event.folder];
            state.folderText = listFolder;
        }
        return;
    case Event::ok: {
        // Changed before the check, so a refused folder stays in mediapath until the next OK.
        state.mediapath = listFolder + QLatin1Char('/');
        const QString rest = state.mediapath + restPicture(pirrow);
        if (!loads(rest)) {
            // A refusal here gives a message and no beep, and the dialog stays open for another
            // try.
            ++state.messages;
            state.lastMessage = incorrectPath;
            return;
        }
        showPicture(rest);
        // Coming from the other character this resets framenum; caption, prompt and box are not
        // touched.
        select(pirrow);
        state.aboutShown = false;
        state.dialogShown = false;
        state.interval = 110;
        state.mainShown = true;
        return;
    }
    }
}

}
