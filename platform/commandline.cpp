// SPDX-License-Identifier: MIT
#include "platform/commandline.h"

#include <QtGlobal>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <string_view>

namespace platform {
namespace {

// Checks the command line and decides whether the program may go on. answerCommandLine walks the
// arguments from left to right and stops at the first that settles the matter, a request for help
// or version or a mistake; Qt's options are only recognised and stepped over. No result means go
// on. Otherwise printAnswer writes the text and ends the process, so it doesn't return to its
// caller.
constexpr std::string_view command = "dornavey-animation";

constexpr std::string_view help =
    "Usage: dornavey-animation [OPTION]...\n"
    "Show Pirrow or Lundek in a window; a click on the picture plays the\n"
    "character's animation with its sound cue. The pictures and sounds are read\n"
    "from the folder 'media' beside the program.\n"
    "\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "Qt's own options are accepted too, among them -platform NAME, -style NAME,\n"
    "-reverse and -qwindowgeometry WIDTHxHEIGHT+X+Y.\n"
    "\n"
    "Exit status:\n"
    " 0  if OK,\n"
    " 1  if no display could be opened for the windows,\n"
    " 2  if the command line is wrong.\n";

// DORNAVEY_VERSION must be a string literal, since it is joined to its neighbours at compile time.
constexpr std::string_view version =
    "dornavey-animation " DORNAVEY_VERSION "\n"
    "License Expat (MIT): you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// The options that QApplication takes out of the command line, each also with two
// dashes. Those that take a value take the next argument, whatever it looks like.
struct QtOption
{
    std::string_view name;
    bool takesValue;
    // Also written "-name=value".
    bool joinedValue = false;
};
// An option missing here is refused as unrecognized, even if Qt would take it.
constexpr std::array qtOptions{
    QtOption{"platform", true},
    QtOption{"platformpluginpath", true},
    QtOption{"platformtheme", true},
    QtOption{"plugin", true},
    QtOption{"qwindowgeometry", true},
    QtOption{"qwindowtitle", true},
    QtOption{"qwindowicon", true},
    QtOption{"session", true},
    QtOption{"style", true, true},
    QtOption{"stylesheet", true, true},
    QtOption{"qmljsdebugger", true, true},
    QtOption{"reverse", false},
    QtOption{"testability", false},
    QtOption{"widgetcount", false},
    QtOption{"qdevel", false},
    QtOption{"qdebug", false},
#if defined(Q_OS_UNIX) && !defined(Q_OS_WASM)
    // The X11 platform's, under their X names too.
    QtOption{"display", true},
    QtOption{"name", true},
    QtOption{"visual", true},
    QtOption{"geometry", true},
    QtOption{"title", true},
    QtOption{"icon", true},
    QtOption{"nograb", false},
    QtOption{"dograb", false},
#endif
};

// The status of 2 also makes printAnswer write to stderr.
CommandLineAnswer wrong(const std::string &complaint)
{
    std::string text(command);
    text.append(": ").append(complaint).append("\n");
    text.append("Try '").append(command).append(" --help' for more information.\n");
    return {text, 2};
}

std::string quoted(std::string_view argument)
{
    std::string text(1, '\'');
    text.append(argument).push_back('\'');
    return text;
}

// One of the program's own options, given whole or by its beginning: the two differ
// from their third letter on.
std::optional<CommandLineAnswer> ownOption(std::string_view argument)
{
    const size_t equals = argument.find('=');
    // Without an equals sign, find gives npos and the name is the whole argument.
    const std::string_view name = argument.substr(0, equals);
    // One letter after the dashes is enough: "--h" is help and "--ver" version, while "-help" with
    // one dash is not taken here.
    if (name.size() < 3 || !name.starts_with("--"))
        return std::nullopt;
    for (const auto &[option, text] : {std::pair{std::string_view("--help"), help},
                                      std::pair{std::string_view("--version"), version}}) {
        if (!option.starts_with(name))
            continue;
        if (equals != std::string_view::npos)
            return wrong("option " + quoted(option) + " doesn't allow an argument");
        return CommandLineAnswer{std::string(text), 0};
    }
    return std::nullopt;
}

}

std::optional<CommandLineAnswer> answerCommandLine(int argc, const char *const *argv)
{
    bool operandsOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // A lone "-" and an empty argument count as operands; the size test also comes before
        // argument[0] is read.
        if (operandsOnly || argument.size() < 2 || argument[0] != '-')
            return wrong("extra operand " + quoted(argument));
        // Whatever follows "--" is an operand and so refused; "--" as the last argument is
        // accepted.
        if (argument == "--") {
            operandsOnly = true;
            continue;
        }
        if (std::optional<CommandLineAnswer> answer = ownOption(argument))
            return answer;

        std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
        const QtOption *qt = nullptr;
        for (const QtOption &option : qtOptions) {
            // "style=x" matches style by its joined form. "stylesheet=x" doesn't, because an "s"
            // and not "=" follows "style", and the search goes on to its own entry.
            if (name == option.name
                || (option.joinedValue && name.starts_with(option.name)
                    && name.substr(option.name.size()).starts_with('='))) {
                qt = &option;
                break;
            }
        }
        if (!qt)
            return wrong("unrecognized option " + quoted(argument));
        // Only the separate form equals the bare name, so only then is the next argument stepped
        // over, unread: in "-title --help" the second is the title. Reaching argc means the value
        // is missing.
        if (qt->takesValue && name == qt->name && ++i == argc)
            return wrong("option " + quoted(argument) + " requires an argument");
    }
    return std::nullopt;
}

void printAnswer(const CommandLineAnswer &answer)
{
    std::FILE *to = answer.exitStatus == 0 ? stdout : stderr;
    std::fputs(answer.text.c_str(), to);
    // The flush brings out write errors still hidden by buffering, such as a full disk; ferror
    // catches one from fputs itself.
    if (std::fflush(to) != 0 || std::ferror(to)) {
        // Saved first, as the calls that print the message may change errno.
        const int error = errno;
        std::fprintf(stderr, "%s: write error: %s\n", command.data(), std::strerror(error));
        std::exit(EXIT_FAILURE);
    }
    std::exit(answer.exitStatus);
}

}
