#include "platform/start.h"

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
    return std::make_unique<QApplication>(argc, argv);
}

}
