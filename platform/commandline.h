// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

#include <optional>
#include <string>

namespace platform {

// What the program says instead of starting, when its command line asks for more than a
// start.
struct CommandLineAnswer
{
    // Whole lines: the help, the version, or what is wrong with a hint where to look.
    std::string text;
    // 0 after --help and --version, 2 when the command line is wrong.
    int exitStatus = 0;
};

// The program's own options are --help and --version, taken as GNU programs take them
// (an unambiguous beginning will do) and, like Qt's, with one dash too. The first of them
// that is given decides, whatever else is wrong, unless one is given a value. arguments
// are what QApplication leaves once it has taken out Qt's own options, with their values
// (QCoreApplication::arguments()); anything else is wrong. Nothing is answered when the
// program is to start.
std::optional<CommandLineAnswer> answerCommandLine(const QStringList &arguments);

// Prints the answer, the help and the version on standard output, the rest on standard
// error, and ends the program with the answer's status; with a failing one of its own
// when the answer could not be written. It ends at once, with no teardown: the
// application object may be only half made, when no display could be opened.
[[noreturn]] void printAnswer(const CommandLineAnswer &answer);

}
