// SPDX-License-Identifier: MIT
#include "platform/start.h"

#include "platform/commandline.h"
#include "platform/scalefactor.h"
#include "platform/services.h"

#include <QApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace platform {

// A Windows program of the GUI subsystem starts without standard streams, and what
// little Qt writes to them goes nowhere: nothing is to be opened in their place. Nor
// does winmm read a HOME.
void prepareProcess()
{
    if (const std::optional<std::string> why = dropUnusableScaleFactor())
        std::fputs(why->c_str(), stderr);
}

// The desktop is always there to show the windows on. Without a console, what the
// command line asks for is answered in a message box.
std::unique_ptr<QApplication> startApplication(int &argc, char **argv)
{
    auto app = std::make_unique<QApplication>(argc, argv);
    if (const std::optional<CommandLineAnswer> answer = answerCommandLine(app->arguments())) {
        messageBox(QString::fromStdString(answer->text).trimmed());
        app.reset();
        std::exit(answer->exitStatus);
    }
    return app;
}

}
