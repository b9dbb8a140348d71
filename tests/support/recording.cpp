// SPDX-License-Identifier: MIT
#include "recording.h"

#include "core/mod_media.h"

#include "platform/services.h"
#include "platform/sound.h"
#include "start/start.h"

#include <QDir>

namespace recording {
namespace {

// Stands in for the platform's services while tests run: the platform functions defined here only
// count calls or store their text in one shared log, which tests read afterwards.
Log theLog;
QString theProgramFolder;

}

Log &log()
{
    return theLog;
}

void reset()
{
    theLog = Log();
}

void setProgramFolder(const QString &folder)
{
    theProgramFolder = folder;
}

void startAfresh(const QString &programFolder)
{
    start::setUpQt();
    reset();
    mod_media::curchar = mod_media::nocharacter;
    mod_media::charname.clear();
    mod_media::mediapath.clear();
    setProgramFolder(programFolder);
}

}

namespace platform {

void beep()
{
    ++recording::log().beeps;
}

void messageBox(const QString &text)
{
    recording::log().messages.append(text);
}

// The folder is held as the test gave it and converted on each call.
QString programFolder()
{
    // As the real backends give it, with the system's own separators.
    return QDir::toNativeSeparators(recording::theProgramFolder);
}

// Only counts, so the calling code carries on and a test can see how often the end was asked for.
void endProgram()
{
    ++recording::log().ends;
}

void playSound(const QString &path)
{
    recording::log().cues.append(path);
}

void prepareSound()
{
    ++recording::log().soundPreparations;
}

}
