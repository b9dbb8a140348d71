#include "platform/start.h"

#include <QApplication>

namespace platform {

// A Windows program of the GUI subsystem starts without standard streams, and what
// little Qt writes to them goes nowhere; nothing is to be opened in their place.
void openStandardStreams()
{
}

// The desktop is always there to show the windows on.
std::unique_ptr<QApplication> startApplication(int &argc, char **argv)
{
    return std::make_unique<QApplication>(argc, argv);
}

}
