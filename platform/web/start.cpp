// SPDX-License-Identifier: MIT
#include "platform/start.h"

#include "platform/commandline.h"

#include <QApplication>

namespace platform {

// The page gives the program its standard streams, and what it writes goes to the
// browser's console; nor is there a HOME to mend.
void prepareProcess()
{
}

// The page is always there to show the windows on.
std::unique_ptr<QApplication> startApplication(int &argc, char **argv)
{
    auto app = std::make_unique<QApplication>(argc, argv);
    if (const std::optional<CommandLineAnswer> answer = answerCommandLine(app->arguments()))
        printAnswer(*answer);
    return app;
}

}
