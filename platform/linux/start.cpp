// SPDX-License-Identifier: MIT
#include "platform/start.h"

#include "platform/commandline.h"
#include "platform/linux/sdlsound/usablehome.h"
#include "platform/linux/standarderror.h"
#include "platform/scalefactor.h"
#include "platform/services.h"

#include <QApplication>
#include <QScreen>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

QtMessageHandler passOn = nullptr;
// The command line as QApplication leaves it, while it is being made.
int *startArgc = nullptr;
char **startArgv = nullptr;

// The lines the platform plugins and their libraries wrote, as one.
std::string asOneLine(const std::string &lines)
{
    std::string joined;
    size_t begin = 0;
    while (begin < lines.size()) {
        size_t end = lines.find('\n', begin);
        if (end == std::string::npos)
            end = lines.size();
        const size_t first = lines.find_first_not_of(" \t\r", begin);
        const size_t last = lines.find_last_not_of(" \t\r", end - 1);
        if (first < end && last != std::string::npos && last >= first) {
            if (!joined.empty())
                joined += "; ";
            joined.append(lines, first, last - first + 1);
        }
        begin = end + 1;
    }
    return joined;
}

// Says that no display could be opened, with the reasons the platform plugins and their
// libraries gave while standard error was held, and ends the program.
[[noreturn]] void giveUpWithoutDisplay()
{
    const std::string reasons = asOneLine(takeHeldStandardError());
    // Qt has taken out its own options but for the widgets' few (-style and the like),
    // which it would take once the display is open: the program's own are answered
    // all the same, and the rest is wrong.
    QStringList arguments;
    for (int i = 0; i < *startArgc; ++i)
        arguments << QString::fromLocal8Bit(startArgv[i]);
    if (const std::optional<CommandLineAnswer> answer = answerCommandLine(arguments))
        printAnswer(*answer);
    std::string line = applicationTitle;
    line += " cannot start: no display could be opened for its windows";
    if (!reasons.empty())
        line += " (" + reasons + ")";
    line += ".\n";
    tellConsole(line);
    std::_Exit(EXIT_FAILURE);
}

// Qt gives up with a fatal message when no platform plugin can open a display; the
// warnings before it say why.
void failWithoutDisplay(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        passOn(type, context, message);
        return;
    }
    giveUpWithoutDisplay();
}

void openStandardStreams()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0 && null != fd) {
            ::dup2(null, fd);
            ::close(null);
        }
    }
}

}

void prepareProcess()
{
    openStandardStreams();
    dropUnusableHome();
    if (const std::optional<std::string> why = dropUnusableScaleFactor())
        tellConsole(*why);
}

// While the display is being opened, standard error is held back: the platform
// plugins and the Wayland library say a good deal on their own when there is none,
// and one line tells it all. Once the display is open, what they said passes on. The
// command line is read once Qt has taken out its own options, or when no display could
// be opened, so that --help needs none.
std::unique_ptr<QApplication> startApplication(int &argc, char **argv)
{
    holdStandardError();
    startArgc = &argc;
    startArgv = argv;
    passOn = qInstallMessageHandler(failWithoutDisplay);
    auto app = std::make_unique<QApplication>(argc, argv);
    // Some plugins start without a screen (linuxfb without a frame buffer), and Qt
    // aborts only once the first window is made.
    if (!QGuiApplication::primaryScreen())
        giveUpWithoutDisplay();
    qInstallMessageHandler(passOn);
    // An answer is all the command line gets to see, with nothing Qt said on the way.
    if (const std::optional<CommandLineAnswer> answer = answerCommandLine(app->arguments())) {
        takeHeldStandardError();
        printAnswer(*answer);
    }
    relayStandardError();
    return app;
}

}
