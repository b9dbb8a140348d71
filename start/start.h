// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

class QApplication;

namespace start {

// Everything the program does before its first window, in the order it must run
// (program.cpp): the process, the command line and the application object, then what
// Qt and the windows need of the application. Ends the program instead when the
// command line asks for no start, or no display can be opened.
std::unique_ptr<QApplication> program(int &argc, char **argv);

// Qt's process-wide settings that the windows and the picture loader rely on: what
// screen readers meet for the program's own widgets, and how large a picture may be
// decoded. Part of program(); the tests and tools that build the windows without it
// call this once the application object exists.
void setUpQt();

}
