#include "recording.h"

#include "platform/services.h"
#include "platform/sound.h"

namespace recording {
namespace {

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

QString programFolder()
{
    return recording::theProgramFolder;
}

void endProgram()
{
    ++recording::log().ends;
}

void playSound(const QString &path)
{
    recording::log().cues.append(path);
}

}
