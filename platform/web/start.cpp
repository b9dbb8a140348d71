// SPDX-License-Identifier: MIT
#include "platform/start.h"

#include "platform/commandline.h"

#include <QApplication>

namespace platform {

// The page gives the program its standard streams: what it writes goes to the
// browser's console.
void openStandardStreams()
{
}

// The page is always there to show the windows on.
std::unique_ptr<QApplication> startApplication(int &argc, char **argv)
{
    if (const std::optional<CommandLineAnswer> answer = answerCommandLine(argc, argv))
        printAnswer(*answer);
    return std::make_unique<QApplication>(argc, argv);
}

}
