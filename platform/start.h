// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

class QApplication;

namespace platform {

// What the process needs before anything opens a file or starts a thread. On Linux:
// gives each of the standard descriptors 0, 1 and 2 that the program was started
// without to /dev/null, since otherwise the first file or socket opened takes the
// number and a warning meant for standard error lands in it (the X server's socket,
// say); and unsets a HOME that names no folder, which the sound library would complain
// of at every connection (sdlsound/usablehome.h).
void prepareProcess();

// The application object. Before it, answers --help and --version and refuses a wrong
// command line (platform/commandline.h), each as the system shows such text, and ends
// the program. Where no display can be opened for the windows, prints one line saying
// so and why on standard error and exits with a failing status, in place of Qt's abort.
std::unique_ptr<QApplication> startApplication(int &argc, char **argv);

}
