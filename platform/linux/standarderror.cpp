// SPDX-License-Identifier: MIT
#include "platform/linux/standarderror.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

namespace platform {
namespace {

// How long the end of the program waits for a console that takes nothing.
constexpr int endPatienceMs = 100;
// As much as a pipe may hold without privileges.
constexpr int relayRoom = 1024 * 1024;

enum class Phase { Direct, Holding, Relaying };

// Everything below is read by the signal handler, so it is set before the phase that
// uses it begins, and the handler calls only what is safe in a signal handler.
std::atomic<Phase> phase{Phase::Direct};
// A copy of the descriptor standard error was at the start, which nothing else writes to.
int console = -1;
// The memory file that holds standard error during the start, and how much of it the
// relay has passed on.
int held = -1;
off_t heldSize = 0;
std::atomic<off_t> heldPassed{0};
// The reading end of the relay's pipe; its writing end is standard error.
int relayFrom = -1;
// The relay sets `relaying` around each piece it passes on and gives way once
// `stopping` is set, after which the end of the program passes on the rest itself.
std::atomic<bool> relaying{false};
std::atomic<bool> stopping{false};
std::atomic<bool> passedOn{false};

// Writes all of it unless the console takes nothing for patienceMs (-1: no limit) or
// is gone. Pipe writes of at most PIPE_BUF bytes are never split, so a piece the
// console is ready for goes in at once and whole.
bool toConsole(const char *bytes, size_t count, int patienceMs)
{
    while (count > 0) {
        pollfd ready{console, POLLOUT, 0};
        const int n = ::poll(&ready, 1, patienceMs);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || (ready.revents & (POLLERR | POLLHUP | POLLNVAL)))
            return false;
        const ssize_t written = ::write(console, bytes, std::min<size_t>(count, PIPE_BUF));
        if (written < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        count -= size_t(written);
    }
    return true;
}

// Passes on the held bytes from where the last piece ended, one piece at a time.
bool passHeldPiece(int patienceMs)
{
    char bytes[PIPE_BUF];
    const off_t from = heldPassed.load();
    if (held < 0 || from >= heldSize)
        return false;
    const ssize_t n = ::pread(held, bytes, size_t(std::min<off_t>(sizeof bytes, heldSize - from)),
                              from);
    if (n <= 0)
        return false;
    const bool taken = toConsole(bytes, size_t(n), patienceMs);
    heldPassed += n;
    return taken;
}

// Takes the right to pass on a piece, unless the end of the program has taken over.
bool claimPiece()
{
    relaying = true;
    if (!stopping)
        return true;
    relaying = false;
    return false;
}

void relay()
{
    sigset_t all;
    sigfillset(&all);
    // A console whose reader has gone is then only an error to the write, not the
    // program's end.
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    pthread_setname_np(pthread_self(), "stderr relay");

    bool consoleTakes = true;
    for (;;) {
        if (!claimPiece())
            return;
        const bool more = consoleTakes && passHeldPiece(-1);
        relaying = false;
        if (!more)
            break;
    }
    char bytes[PIPE_BUF];
    for (;;) {
        pollfd ready{relayFrom, POLLIN, 0};
        if (::poll(&ready, 1, -1) < 0)
            continue;
        if (!claimPiece())
            return;
        const ssize_t n = ::read(relayFrom, bytes, sizeof bytes);
        if (n > 0 && consoleTakes)
            consoleTakes = toConsole(bytes, size_t(n), -1);
        relaying = false;
        if (n == 0)
            return;
    }
}

// Safe in a signal handler. Runs once: afterwards standard error is the console.
void passOnPending()
{
    if (passedOn.exchange(true))
        return;
    switch (phase.load()) {
    case Phase::Direct:
        return;
    case Phase::Holding: {
        struct stat file;
        if (::fstat(held, &file) == 0)
            heldSize = file.st_size;
        ::dup2(console, STDERR_FILENO);
        while (passHeldPiece(endPatienceMs)) {
        }
        return;
    }
    case Phase::Relaying: {
        stopping = true;
        // The relay finishes the piece it has, unless the console holds it up.
        const timespec millisecond{0, 1000 * 1000};
        for (int i = 0; relaying && i < endPatienceMs; ++i)
            ::nanosleep(&millisecond, nullptr);
        // Closes the pipe's writing end: nothing more goes into it.
        ::dup2(console, STDERR_FILENO);
        while (passHeldPiece(endPatienceMs)) {
        }
        char bytes[PIPE_BUF];
        ssize_t n;
        while ((n = ::read(relayFrom, bytes, sizeof bytes)) > 0
               && toConsole(bytes, size_t(n), endPatienceMs)) {
        }
        return;
    }
    }
}

void finishAtExit()
{
    finishStandardError();
}

// A signal that ends the program first lets what is on its way out.
void passOnAndEnd(int signal, siginfo_t *info, void *)
{
    const int saved = errno;
    passOnPending();
    errno = saved;
    // The handler is gone now. A fault raised by an instruction comes again when the
    // handler returns; any other signal is sent once more.
    const bool fault = signal == SIGSEGV || signal == SIGBUS || signal == SIGILL || signal == SIGFPE;
    if (!fault || info->si_code <= 0)
        ::raise(signal);
}

#if defined(__SANITIZE_ADDRESS__)
// A sanitizer ends the program after its report by a call of its own, which runs the
// death callback given to its runtime. AddressSanitizer's and UndefinedBehavior-
// Sanitizer's runtimes are libraries of their own, each with its own callback.
void passOnBeforeSanitizersEnd()
{
    std::vector<std::string> objects;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *names) {
            static_cast<std::vector<std::string> *>(names)->emplace_back(info->dlpi_name);
            return 0;
        },
        &objects);
    using SetCallback = void (*)(void (*)());
    for (const std::string &name : objects) {
        void *object = ::dlopen(name.empty() ? nullptr : name.c_str(), RTLD_LAZY | RTLD_NOLOAD);
        if (!object)
            continue;
        // Looked up in the object first, so each runtime gives its own.
        if (auto set = reinterpret_cast<SetCallback>(::dlsym(object, "__sanitizer_set_death_callback")))
            set(passOnPending);
        ::dlclose(object);
    }
}
#endif

void passOnBeforeEnds()
{
    // A sanitizer reports faults itself.
#if defined(__SANITIZE_ADDRESS__)
    passOnBeforeSanitizersEnd();
    const int signals[] = {SIGABRT, SIGTERM, SIGINT, SIGHUP, SIGQUIT};
#else
    const int signals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTERM, SIGINT, SIGHUP, SIGQUIT};
#endif
    struct sigaction action = {};
    action.sa_sigaction = passOnAndEnd;
    action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (const int signal : signals) {
        struct sigaction before;
        // A signal the program was told to ignore stays ignored.
        if (::sigaction(signal, nullptr, &before) == 0 && !(before.sa_flags & SA_SIGINFO)
            && before.sa_handler == SIG_DFL)
            ::sigaction(signal, &action, nullptr);
    }
}

}

void holdStandardError()
{
    if (console >= 0)
        return;
    console = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (console < 0)
        return;
    passOnBeforeEnds();
    std::atexit(finishAtExit);
    held = ::memfd_create("start-messages", MFD_CLOEXEC);
    std::fflush(stderr);
    if (held >= 0 && ::dup2(held, STDERR_FILENO) < 0) {
        ::close(held);
        held = -1;
    }
    if (held >= 0)
        phase = Phase::Holding;
}

std::string takeHeldStandardError()
{
    std::string text;
    if (phase != Phase::Holding)
        return text;
    std::fflush(stderr);
    ::dup2(console, STDERR_FILENO);
    phase = Phase::Direct;
    passedOn = true;
    char bytes[PIPE_BUF];
    ssize_t n;
    while ((n = ::pread(held, bytes, sizeof bytes, off_t(text.size()))) > 0)
        text.append(bytes, size_t(n));
    return text;
}

void relayStandardError()
{
    if (console < 0 || passedOn || phase == Phase::Relaying)
        return;
    int ends[2];
    std::fflush(stderr);
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        finishStandardError();
        return;
    }
    relayFrom = ends[0];
    // Room for a burst of messages while the console is slow; a writer that finds the
    // pipe full all the same drops what it writes.
    ::fcntl(ends[1], F_SETPIPE_SZ, relayRoom);
    ::dup2(ends[1], STDERR_FILENO);
    ::close(ends[1]);
    struct stat file;
    if (held >= 0 && ::fstat(held, &file) == 0)
        heldSize = file.st_size;
    phase = Phase::Relaying;
    try {
        std::thread(relay).detach();
    } catch (...) {
        finishStandardError();
    }
}

void finishStandardError()
{
    std::fflush(stderr);
    passOnPending();
}

void tellConsole(std::string_view text)
{
    if (console >= 0)
        toConsole(text.data(), text.size(), endPatienceMs);
    else
        std::fwrite(text.data(), 1, text.size(), stderr);
}

}
