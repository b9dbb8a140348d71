#include "platform/commandline.h"
#include "platform/services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <vector>

#if defined(Q_OS_LINUX)
#include "platform/linux/standarderror.h"

#include <QElapsedTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

// The real platform services, which the other tests replace with a recording.
class tst_services : public QObject
{
    Q_OBJECT

private slots:
    void messageBoxHasNoIconOneOkAndTheTitle();
    void commandLine_data();
    void commandLine();
#if defined(Q_OS_LINUX)
    void standardErrorOutlivesTheEnd_data();
    void standardErrorOutlivesTheEnd();
    void standardErrorNeverWaitsForTheConsole();
#endif
};

void tst_services::messageBoxHasNoIconOneOkAndTheTitle()
{
    struct Seen
    {
        bool shown = false;
        bool modal = false;
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        QMessageBox::StandardButtons standard;
    } seen;

    // Looks at the box once it is up, then presses its button; gives up after five
    // seconds, closing whatever is open, so that a box without a button cannot hang.
    QTimer look;
    int looks = 0;
    connect(&look, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            if (++looks > 500)
                QApplication::closeAllWindows();
            return;
        }
        look.stop();
        seen = {true, box->isModal(), box->windowTitle(), box->text(), box->icon(), {},
                box->standardButtons()};
        for (QAbstractButton *button : box->buttons())
            seen.buttons.append(button->text());
        if (box->buttons().isEmpty())
            box->close();
        else
            box->buttons().first()->click();
    });
    look.start(10);

    platform::messageBox(QStringLiteral("Incorrect path. Please select the correct folder."));

    QVERIFY(seen.shown);
    QVERIFY(seen.modal);
    QCOMPARE(seen.title, "Dornavey Animation");
    QCOMPARE(seen.text, "Incorrect path. Please select the correct folder.");
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, QStringList{"OK"});
    QCOMPARE(seen.standard, QMessageBox::StandardButtons(QMessageBox::Ok));
}

// -1: the program starts.
constexpr int starts = -1;
const char hint[] = "Try 'dornavey-animation --help' for more information.";

void tst_services::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("firstLine");

    QTest::newRow("none") << QStringList{} << starts << QString();
    QTest::newRow("Qt's, with their values, in every spelling")
        << QStringList{"-platform", "offscreen", "-style=fusion", "--style", "fusion", "--reverse",
                       "-qwindowgeometry", "100x100+0+0", "-stylesheet", "a.qss", "-plugin", "evdev",
                       "-widgetcount"}
        << starts << QString();
    QTest::newRow("a value of Qt's that looks like an option")
        << QStringList{"-platform", "--help"} << starts << QString();
    QTest::newRow("the end of the options") << QStringList{"--"} << starts << QString();
#if defined(Q_OS_UNIX)
    QTest::newRow("X11's") << QStringList{"-display", ":0", "-name", "toy", "-geometry", "1x1", "-nograb"}
                           << starts << QString();
#endif

    const QString usage = "Usage: dornavey-animation [OPTION]...";
    const QString version = "dornavey-animation " DORNAVEY_VERSION;
    QTest::newRow("help") << QStringList{"--help"} << 0 << usage;
    QTest::newRow("help, begun") << QStringList{"--he"} << 0 << usage;
    QTest::newRow("version") << QStringList{"--version"} << 0 << version;
    QTest::newRow("version, begun") << QStringList{"--vers"} << 0 << version;
    QTest::newRow("after Qt's") << QStringList{"-style", "fusion", "--version"} << 0 << version;
    QTest::newRow("the first decides") << QStringList{"--version", "--help"} << 0 << version;
    QTest::newRow("before a wrong one") << QStringList{"--help", "--bogus"} << 0 << usage;

    QTest::newRow("unknown") << QStringList{"--bogus"} << 2
                             << "dornavey-animation: unrecognized option '--bogus'";
    QTest::newRow("unknown, one dash") << QStringList{"-x"} << 2
                                       << "dornavey-animation: unrecognized option '-x'";
    QTest::newRow("unknown after Qt's") << QStringList{"-reverse", "--helpme"} << 2
                                        << "dornavey-animation: unrecognized option '--helpme'";
    QTest::newRow("Qt's without its value") << QStringList{"-style"} << 2
                                            << "dornavey-animation: option '-style' requires an argument";
    QTest::newRow("a value to the program's own") << QStringList{"--help=all"} << 2
        << "dornavey-animation: option '--help' doesn't allow an argument";
    QTest::newRow("operand") << QStringList{"pirrow"} << 2 << "dornavey-animation: extra operand 'pirrow'";
    QTest::newRow("operand after the end of the options")
        << QStringList{"--", "--help"} << 2 << "dornavey-animation: extra operand '--help'";
    QTest::newRow("a lone dash") << QStringList{"-"} << 2 << "dornavey-animation: extra operand '-'";
}

void tst_services::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitStatus);
    QFETCH(QString, firstLine);

    std::vector<QByteArray> bytes{"dornavey-animation"};
    for (const QString &argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<const char *> argv;
    for (const QByteArray &argument : bytes)
        argv.push_back(argument.constData());
    argv.push_back(nullptr);

    const std::optional<platform::CommandLineAnswer> answer =
        platform::answerCommandLine(int(bytes.size()), argv.data());
    if (exitStatus == starts) {
        QVERIFY2(!answer, answer ? answer->text.c_str() : "");
        return;
    }
    QVERIFY(answer);
    QCOMPARE(answer->exitStatus, exitStatus);
    const QStringList lines = QString::fromStdString(answer->text).split('\n');
    QCOMPARE(lines.first(), firstLine);
    QCOMPARE(lines.last(), QString());
    if (exitStatus == 2)
        QCOMPARE(lines, (QStringList{firstLine, hint, QString()}));
}

#if defined(Q_OS_LINUX)
namespace {

// What a child process wrote to its console before it ended, and how it ended.
struct Ended
{
    QByteArray said;
    int status = 0;
};

// Runs body in a child whose standard error, its console, is a pipe read here, and
// waits up to 20 seconds for it to end.
template<typename Body>
Ended runChild(Body body)
{
    Ended ended;
    int console[2];
    if (::pipe(console) != 0)
        return ended;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // The child starts as the program does: with the default actions that Qt
        // Test's crash handler took over, and a sanitizer's own.
        for (const int signal : {SIGABRT, SIGILL, SIGTERM, SIGINT, SIGHUP, SIGQUIT,
#if !defined(__SANITIZE_ADDRESS__)
                                 SIGSEGV, SIGBUS, SIGFPE
#endif
             })
            std::signal(signal, SIG_DFL);
        ::dup2(console[1], STDERR_FILENO);
        ::close(console[0]);
        ::close(console[1]);
        body();
        ::_exit(99);
    }
    ::close(console[1]);
    QElapsedTimer waited;
    waited.start();
    char bytes[4096];
    for (;;) {
        pollfd ready{console[0], POLLIN, 0};
        const int left = int(20000 - waited.elapsed());
        if (left <= 0 || ::poll(&ready, 1, left) <= 0)
            break;
        const ssize_t n = ::read(console[0], bytes, sizeof bytes);
        if (n <= 0)
            break;
        ended.said.append(bytes, n);
    }
    ::close(console[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, &ended.status, 0);
    return ended;
}

enum class Ending { Exit, EndProgram, Abort, Fault, Terminated };

[[noreturn]] void end(Ending ending)
{
    switch (ending) {
    case Ending::Exit:
        std::exit(3);
    case Ending::EndProgram:
        platform::endProgram();
        break;
    case Ending::Abort:
        std::abort();
    case Ending::Fault:
        *static_cast<volatile int *>(nullptr) = 0;
        break;
    case Ending::Terminated:
        ::kill(::getpid(), SIGTERM);
        break;
    }
    ::pause();
    ::_exit(98);
}

}

void tst_services::standardErrorOutlivesTheEnd_data()
{
    QTest::addColumn<bool>("relayed");
    QTest::addColumn<Ending>("ending");
    // What waitpid() gives; under AddressSanitizer a fault is its report and status 1.
    QTest::addColumn<int>("status");

#if defined(__SANITIZE_ADDRESS__)
    const int faulted = 1 << 8;
#else
    const int faulted = SIGSEGV;
#endif
    for (const bool relayed : {false, true}) {
        const char *phase = relayed ? "relayed" : "held during the start";
        QTest::addRow("%s, exit()", phase) << relayed << Ending::Exit << (3 << 8);
        QTest::addRow("%s, abort()", phase) << relayed << Ending::Abort << int(SIGABRT);
        QTest::addRow("%s, a fault", phase) << relayed << Ending::Fault << faulted;
        QTest::addRow("%s, SIGTERM", phase) << relayed << Ending::Terminated << int(SIGTERM);
    }
    QTest::addRow("relayed, the program's own end") << true << Ending::EndProgram << 0;
}

void tst_services::standardErrorOutlivesTheEnd()
{
    QFETCH(bool, relayed);
    QFETCH(Ending, ending);
    QFETCH(int, status);

    const Ended ended = runChild([&] {
        platform::holdStandardError();
        std::fputs("said during the start\n", stderr);
        if (relayed) {
            platform::relayStandardError();
            std::fputs("said later\n", stderr);
        }
        end(ending);
    });
    QVERIFY2(ended.said.startsWith("said during the start\n"), ended.said.constData());
    if (relayed)
        QVERIFY2(ended.said.contains("said later\n"), ended.said.constData());
    // A core dump may or may not be written, as the system says.
    QCOMPARE(ended.status & ~0x80, status);
#if defined(__SANITIZE_ADDRESS__)
    if (ending == Ending::Fault)
        QVERIFY2(ended.said.contains("AddressSanitizer: SEGV"), ended.said.constData());
#endif
}

// The console is a pipe already full that is not read while the program writes more
// than any pipe holds; what fits once it is read comes first, in order.
void tst_services::standardErrorNeverWaitsForTheConsole()
{
    int console[2];
    int done[2];
    QVERIFY(::pipe(console) == 0);
    QVERIFY(::pipe(done) == 0);
    ::fcntl(console[1], F_SETFL, O_NONBLOCK);
    const QByteArray filler(4096, '.');
    while (::write(console[1], filler.constData(), filler.size()) > 0) {
    }
    while (::write(console[1], ".", 1) > 0) {
    }
    ::fcntl(console[1], F_SETFL, 0);

    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(console[1], STDERR_FILENO);
        ::close(console[0]);
        platform::holdStandardError();
        platform::relayStandardError();
        // Four megabytes, as Qt and the libraries write: through stdio and straight.
        for (int line = 0; line < 32768; ++line) {
            std::fprintf(stderr, "%06d%0121d\n", line, 0);
            if (line % 2)
                [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, "\n", 1);
        }
        [[maybe_unused]] const ssize_t n = ::write(done[1], "!", 1);
        ::pause();
        ::_exit(98);
    }
    ::close(console[1]);
    ::close(done[1]);
    pollfd finished{done[0], POLLIN, 0};
    const bool wrote = ::poll(&finished, 1, 20000) == 1;

    QByteArray said;
    char bytes[4096];
    pollfd ready{console[0], POLLIN, 0};
    while (said.size() < 65536 + 128 * 1000 && ::poll(&ready, 1, 5000) == 1) {
        const ssize_t n = ::read(console[0], bytes, sizeof bytes);
        if (n <= 0)
            break;
        said.append(bytes, n);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(console[0]);
    ::close(done[0]);

    QVERIFY2(wrote, "the writes waited for the console");
    said.remove(0, said.indexOf('0'));
    const QList<QByteArray> lines = said.split('\n');
    QVERIFY2(lines.size() > 1000, said.left(200).constData());
    QCOMPARE(lines.first().left(6), "000000");
    int last = -1;
    for (const QByteArray &line : lines.mid(0, 1000)) {
        if (line.isEmpty())
            continue;
        const int number = line.left(6).toInt();
        QVERIFY2(number > last, line.constData());
        last = number;
    }
}
#endif

QTEST_MAIN(tst_services)
#include "tst_services.moc"
