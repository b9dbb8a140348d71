// SPDX-License-Identifier: MIT
#include "platform/commandline.h"

#include <QCommandLineParser>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace platform {
namespace {

// Decides whether the program starts or only prints something and ends. Shortened long options are
// first spelled out, then Qt's parser reads the arguments, and its findings are checked in a fixed
// order: a value given to one of the program's own options, one of those options, an unknown
// option, a stray operand. The first hit becomes a text with an exit status; no hit gives an empty
// optional. Printing is a separate step that picks the stream from that status and doesn't return.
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

// DORNAVEY_VERSION has to be a string literal, since it is joined to its neighbours as adjacent
// literals.
constexpr std::string_view version =
    "dornavey-animation " DORNAVEY_VERSION "\n"
    "License Expat (MIT): you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

CommandLineAnswer wrong(const QString &complaint)
{
    std::string text(command);
    text.append(": ").append(complaint.toLocal8Bit().toStdString()).append("\n");
    text.append("Try '").append(command).append(" --help' for more information.\n");
    return {text, 2};
}

QString quoted(const QString &argument)
{
    return QLatin1Char('\'') + argument + QLatin1Char('\'');
}

// What an option argument names: "--name=value" and "-name" alike name "name".
QString nameIn(const QString &argument)
{
    const qsizetype dashes = argument.startsWith(QLatin1String("--")) ? 2 : 1;
    return argument.mid(dashes).section(QLatin1Char('='), 0, 0);
}

// As GNU programs do, an unambiguous beginning of a long option stands for it, up to
// the end of the options.
QStringList withWholeNames(const QStringList &arguments, const QStringList &names)
{
    QStringList whole = arguments;
    for (qsizetype i = 1; i < whole.size(); ++i) {
        QString &argument = whole[i];
        if (argument == QLatin1String("--"))
            break;
        if (!argument.startsWith(QLatin1String("--")))
            continue;
        const QString begun = nameIn(argument);
        QStringList matches;
        for (const QString &name : names) {
            if (name.startsWith(begun))
                matches << name;
        }
        // An empty name, as in "--=x", is a beginning of every name and is left alone, as is one
        // that fits several. Only the name is replaced: "--ver=1" becomes "--version=1", so the
        // value is still there to be complained about.
        if (!begun.isEmpty() && matches.size() == 1)
            argument.replace(2, begun.size(), matches.first());
    }
    return whole;
}

}

std::optional<CommandLineAnswer> answerCommandLine(const QStringList &arguments)
{
    // The usual start, with nothing asked, costs no parser.
    if (arguments.size() < 2)
        return std::nullopt;
    QCommandLineParser parser;
    // By default Qt reads "-help" as the short options h, e, l and p. nameIn() too takes what
    // follows a single dash as one name, so the two agree.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption helpOption(QStringLiteral("help"));
    const QCommandLineOption versionOption(QStringLiteral("version"));
    parser.addOptions({helpOption, versionOption});
    const QStringList own = helpOption.names() + versionOption.names();
    const QStringList spelled = withWholeNames(arguments, own);

    // The only fault that is no unknown option: one of the program's own given a value.
    if (!parser.parse(spelled) && parser.unknownOptionNames().isEmpty()) {
        for (const QString &argument : spelled.sliced(1)) {
            if (argument.startsWith(QLatin1Char('-')) && argument.contains(QLatin1Char('='))
                && own.contains(nameIn(argument))) {
                return wrong(QStringLiteral("option %1 doesn't allow an argument")
                                 .arg(quoted(argument.section(QLatin1Char('='), 0, 0))));
            }
        }
        return wrong(parser.errorText());
    }
    // The first of the program's own options decides, before anything wrong.
    const QStringList given = parser.optionNames();
    if (!given.isEmpty())
        return CommandLineAnswer{
            std::string(helpOption.names().contains(given.first()) ? help : version), 0};
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString unknown = parser.unknownOptionNames().first();
        for (const QString &argument : spelled.sliced(1)) {
            // The parser reports bare names, so the argument is looked up again to quote it with
            // its dashes and value: "--foo=1" is reported as '--foo=1', not as 'foo'.
            if (argument.startsWith(QLatin1Char('-')) && nameIn(argument) == unknown)
                return wrong(QStringLiteral("unrecognized option %1").arg(quoted(argument)));
        }
        return wrong(QStringLiteral("unrecognized option %1").arg(quoted(unknown)));
    }
    // Words after "--" count as operands too, even those that begin with a dash.
    if (!parser.positionalArguments().isEmpty())
        return wrong(
            QStringLiteral("extra operand %1").arg(quoted(parser.positionalArguments().first())));
    return std::nullopt;
}

void printAnswer(const CommandLineAnswer &answer)
{
    std::FILE *to = answer.exitStatus == 0 ? stdout : stderr;
    std::fputs(answer.text.c_str(), to);
    // _Exit() need not flush stdio's buffers, so the text is pushed out here, which is also when a
    // full disk shows; ferror() catches a failure already met in fputs().
    if (std::fflush(to) != 0 || std::ferror(to)) {
        // Kept before fprintf(), which may change errno.
        const int error = errno;
        std::fprintf(stderr, "%s: write error: %s\n", command.data(), std::strerror(error));
        std::_Exit(EXIT_FAILURE);
    }
    std::_Exit(answer.exitStatus);
}

}
