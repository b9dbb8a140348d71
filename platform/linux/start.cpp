#include "platform/start.h"

#include "platform/services.h"

#include <QApplication>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {
namespace {

// Where standard error went before the start held it back.
int console = -1;
QtMessageHandler passOn = nullptr;

void writeAll(int fd, const char *bytes, size_t count)
{
    while (count > 0) {
        const ssize_t n = ::write(fd, bytes, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        bytes += n;
        count -= size_t(n);
    }
}

// Qt gives up with a fatal message when no platform plugin can open a display.
void failWithoutDisplay(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        passOn(type, context, message);
        return;
    }
    ::dup2(console, STDERR_FILENO);
    std::fprintf(stderr, "%s cannot start: no display could be opened for its windows.\n",
                 applicationTitle);
    std::_Exit(EXIT_FAILURE);
}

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

// While the display is being opened, standard error goes to memory: the platform
// plugins and the Wayland library say a good deal on their own when there is none,
// and the one line above tells it all. Once the display is open, what they said
// passes on unchanged.
std::unique_ptr<QApplication> startApplication(int &argc, char **argv)
{
    console = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    const int held = ::memfd_create("start-messages", MFD_CLOEXEC);
    if (console < 0 || held < 0 || ::dup2(held, STDERR_FILENO) < 0) {
        if (held >= 0)
            ::close(held);
        if (console >= 0)
            ::close(console);
        return std::make_unique<QApplication>(argc, argv);
    }
    passOn = qInstallMessageHandler(failWithoutDisplay);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(passOn);

    std::fflush(stderr);
    ::dup2(console, STDERR_FILENO);
    ::close(console);
    console = -1;
    char bytes[4096];
    ssize_t n;
    ::lseek(held, 0, SEEK_SET);
    while ((n = ::read(held, bytes, sizeof bytes)) > 0)
        writeAll(STDERR_FILENO, bytes, size_t(n));
    ::close(held);
    return app;
}

}
