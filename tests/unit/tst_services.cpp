// SPDX-License-Identifier: MIT
#include "platform/commandline.h"
#include "platform/services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

#if defined(Q_OS_LINUX)
#include "platform/linux/standarderror.h"

#include <QElapsedTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

// The real platform services, which the other tests replace with a recording.
class tst_services : public QObject
{
    Q_OBJECT

private slots:
    void messageBoxHasNoIconOneOkAndTheTitle();
    // Qt Test runs commandLine() once for each row that the function of the same name ending in
    // _data adds.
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
    // What the lambda sees is copied here and compared only after platform::messageBox() has
    // returned. QVERIFY and QCOMPARE return just from the function they stand in, so inside the
    // lambda a failure would leave the box open.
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
        // A box that is not modal is not found here, so `shown` stays false and the test fails
        // once the call has returned.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            // Looks come 10 ms apart, so the 501st falls about five seconds after the start. The
            // timer goes on, so a window opened later is closed by the next look.
            if (++looks > 500)
                QApplication::closeAllWindows();
            return;
        }
        // Stopped before the button is pressed, so that no further look can overwrite what was
        // seen.
        look.stop();
        // The values follow the order of Seen's members; the button texts stay empty here and are
        // filled by the loop below.
        seen = {true, box->isModal(), box->windowTitle(), box->text(), box->icon(), {},
                box->standardButtons()};
        for (QAbstractButton *button : box->buttons())
            seen.buttons.append(button->text());
        if (box->buttons().isEmpty())
            box->close();
        else
            box->buttons().first()->click();
    });
    // The timer has to run before the call, as it fires from the event loop that runs while the
    // box is up.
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
// The second line of each answer whose exit status is 2.
const char hint[] = "Try 'dornavey-animation --help' for more information.";

void tst_services::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("firstLine");

    // Qt's own options never get here: QApplication takes them out first
    // (tests/e2e/command_line.sh).
    QTest::newRow("none") << QStringList{} << starts << QString();
    QTest::newRow("the end of the options") << QStringList{"--"} << starts << QString();

    const QString usage = "Usage: dornavey-animation [OPTION]...";
    const QString version = "dornavey-animation " DORNAVEY_VERSION;
    QTest::newRow("help") << QStringList{"--help"} << 0 << usage;
    QTest::newRow("help, begun") << QStringList{"--he"} << 0 << usage;
    QTest::newRow("version") << QStringList{"--version"} << 0 << version;
    QTest::newRow("version, begun") << QStringList{"--vers"} << 0 << version;
    QTest::newRow("one dash") << QStringList{"-help"} << 0 << usage;
    // As they are left when no display can be opened: Qt takes the widgets' options out
    // only once it has one.
    QTest::newRow("after Qt's") << QStringList{"-style", "fusion", "--version"} << 0 << version;
    QTest::newRow("the first decides") << QStringList{"--version", "--help"} << 0 << version;
    QTest::newRow("before a wrong one") << QStringList{"--help", "--bogus"} << 0 << usage;

    QTest::newRow("unknown") << QStringList{"--bogus"} << 2
                             << "dornavey-animation: unrecognized option '--bogus'";
    QTest::newRow("unknown, one dash") << QStringList{"-x"} << 2
                                       << "dornavey-animation: unrecognized option '-x'";
    QTest::newRow("unknown, longer than the program's own") << QStringList{"--helpme"} << 2
                                        << "dornavey-animation: unrecognized option '--helpme'";
    // Qt leaves an option of its own that lacks its value.
    QTest::newRow("Qt's without its value") << QStringList{"-style"} << 2
                                            << "dornavey-animation: unrecognized option '-style'";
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

    const std::optional<platform::CommandLineAnswer> answer =
        platform::answerCommandLine(QStringList{"dornavey-animation"} + arguments);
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

// Under the sanitizers a fault is UndefinedBehaviorSanitizer's report, and an overflow
// AddressSanitizer's.
enum class Ending { Exit, EndProgram, Abort, Fault, Overflow, Terminated };

// Set in a child that plays a scenario in place of the tests: a fresh process, as the
// program is when it starts, with no test framework's signal handlers.
const char scenarioVariable[] = "TST_SERVICES_SCENARIO";

// Whatever gets past the switch waits in pause() for its signal. Status 98 is one that no row
// expects, so coming that far fails the test.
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
    case Ending::Overflow: {
        // Sizes the compiler cannot see, so that only AddressSanitizer can tell.
        volatile size_t size = 8;
        const std::unique_ptr<volatile char[]> bytes(new char[size]);
        // Eight bytes have the indexes 0 to 7, so index 8 is the first one past the end.
        bytes[size] = 0;
        break;
    }
    case Ending::Terminated:
        ::kill(::getpid(), SIGTERM);
        break;
    }
    ::pause();
    ::_exit(98);
}

// "flood", or "held N" or "relayed N" with N an Ending.
[[noreturn]] void playScenario(const QByteArray &scenario)
{
    // Comes before the first write, so that what is said during the start goes through the
    // holding.
    platform::holdStandardError();
    if (scenario == "flood") {
        platform::relayStandardError();
        // Four megabytes, as Qt and the libraries write: through stdio and straight.
        for (int line = 0; line < 32768; ++line) {
            // Six digits, 121 digits and a newline make 128 bytes, and 32768 such lines make
            // 4194304. The number in front lets the reader check the order.
            std::fprintf(stderr, "%06d%0121d\n", line, 0);
            // Every second line is followed by a newline written past stdio, which the reader
            // meets as an empty line.
            if (line % 2)
                [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, "\n", 1);
        }
        std::puts("written");
        // Standard output is a pipe here and so fully buffered; without the flush the word would
        // stay in the child, which then only waits to be killed.
        std::fflush(stdout);
        ::pause();
        ::_exit(98);
    }
    // In a "held" scenario the child ends without ever calling relayStandardError(), and this line
    // must reach the console all the same.
    std::fputs("said during the start\n", stderr);
    if (scenario.startsWith("relayed")) {
        platform::relayStandardError();
        std::fputs("said later\n", stderr);
    }
    // The last word is the number of the Ending: "relayed 2" ends in abort().
    end(Ending(scenario.split(' ').last().toInt()));
}

// A child playing the scenario, with standard error the writing end `console`; its
// standard output is read from *out.
pid_t startChild(const QByteArray &scenario, int console, int *out)
{
    int output[2];
    // On this failure *out is left as it was, so the caller must set it beforehand.
    if (::pipe(output) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // pipe() sets no close-on-exec, so the child keeps the original descriptors beside these
    // copies. A reader sees the end only when all copies of the writing end are closed.
    posix_spawn_file_actions_adddup2(&actions, console, STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    // The parentheses make the first sum one with a QByteArray, as two character pointers cannot
    // be added. The result reads like "TST_SERVICES_SCENARIO=held 0".
    QByteArrayList environment{scenarioVariable + ("=" + scenario)};
    for (char **variable = environ; *variable; ++variable)
        environment.append(*variable);
    std::vector<char *> envp;
    // envp points into these arrays, so `environment` must stay unchanged until the child is
    // started.
    for (QByteArray &variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    // The link is followed in the new process before it changes its program, when it still is this
    // test, so the child runs the same binary.
    char program[] = "/proc/self/exe";
    char *argv[] = {program, nullptr};
    pid_t child = -1;
    if (posix_spawn(&child, program, &actions, nullptr, argv, envp.data()) != 0)
        child = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    *out = output[0];
    // The caller has to wait for the child and to close *out.
    return child;
}

// Reads what comes until the writers are gone, `limit` bytes have come, or nothing has
// come for `patienceMs`.
QByteArray readFrom(int from, int patienceMs, qsizetype limit = -1)
{
    QByteArray read;
    char bytes[4096];
    pollfd ready{from, POLLIN, 0};
    // The patience starts anew with each piece that comes. The limit is checked between reads of
    // up to 4096 bytes, so the result can be longer than it.
    while ((limit < 0 || read.size() < limit) && ::poll(&ready, 1, patienceMs) == 1) {
        const ssize_t n = ::read(from, bytes, sizeof bytes);
        // Zero means that the last writer has closed its end.
        if (n <= 0)
            break;
        read.append(bytes, n);
    }
    return read;
}

// SIGKILL cannot be caught, so the wait is short. A child that was still running gives the status
// SIGKILL, which no row expects.
int endChild(pid_t child)
{
    int status = 0;
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return status;
}

}

void tst_services::standardErrorOutlivesTheEnd_data()
{
    QTest::addColumn<bool>("relayed");
    QTest::addColumn<Ending>("ending");
    // What waitpid() gives.
    QTest::addColumn<int>("status");
    // A sanitizer's report that must come after what the program said.
    QTest::addColumn<QByteArray>("report");

    for (const bool relayed : {false, true}) {
        const char *phase = relayed ? "relayed" : "held during the start";
        // waitpid() puts an exit status into the second byte, so exit(3) gives 3 << 8 = 768; a
        // signal's number stands in the low seven bits as it is.
        QTest::addRow("%s, exit()", phase) << relayed << Ending::Exit << (3 << 8) << QByteArray();
        QTest::addRow("%s, abort()", phase) << relayed << Ending::Abort << int(SIGABRT) << QByteArray();
        QTest::addRow("%s, SIGTERM", phase) << relayed << Ending::Terminated << int(SIGTERM) << QByteArray();
#if defined(__SANITIZE_ADDRESS__)
        // With the sanitizers the child is expected to exit with 1 after the report and not to die
        // by a signal.
        QTest::addRow("%s, a report of UndefinedBehaviorSanitizer", phase)
            << relayed << Ending::Fault << (1 << 8) << QByteArray("runtime error: store to null pointer");
        QTest::addRow("%s, a report of AddressSanitizer", phase)
            << relayed << Ending::Overflow << (1 << 8) << QByteArray("AddressSanitizer: heap-buffer-overflow");
#else
        QTest::addRow("%s, a fault", phase) << relayed << Ending::Fault << int(SIGSEGV) << QByteArray();
#endif
    }
    QTest::addRow("relayed, the program's own end") << true << Ending::EndProgram << 0 << QByteArray();
}

void tst_services::standardErrorOutlivesTheEnd()
{
    QFETCH(bool, relayed);
    QFETCH(Ending, ending);
    QFETCH(int, status);
    QFETCH(QByteArray, report);

    int console[2];
    QVERIFY(::pipe(console) == 0);
    int out = -1;
    const QByteArray scenario = (relayed ? "relayed " : "held ") + QByteArray::number(int(ending));
    // The parent closes its own writing end right afterwards. Left open, it would keep the read
    // below from seeing the end, and each row would wait out the 20 seconds.
    const pid_t child = startChild(scenario, console[1], &out);
    ::close(console[1]);
    QVERIFY(child > 0);
    // Until the child has ended, and with it every writer.
    const QByteArray said = readFrom(console[0], 20000);
    ::close(console[0]);
    ::close(out);
    int ended = 0;
    QElapsedTimer waited;
    waited.start();
    // The pipe can close a little before the child can be waited for, so the status is asked for
    // again every 10 ms.
    while (::waitpid(child, &ended, WNOHANG) == 0 && waited.elapsed() < 20000)
        QTest::qWait(10);
    if (waited.elapsed() >= 20000)
        ended = endChild(child);

    // Asks for the beginning and not just for the presence, so nothing may come before what was
    // held.
    QVERIFY2(said.startsWith("said during the start\n"), said.constData());
    if (relayed)
        QVERIFY2(said.contains("said later\n"), said.constData());
    // A core dump may or may not be written, as the system says.
    QVERIFY2((ended & ~0x80) == status, qPrintable(QString::number(ended) + ": " + said));
    // A missing report has the index -1, which is not greater than that of "said", so this fails
    // for it as well.
    if (!report.isEmpty())
        QVERIFY2(said.indexOf(report) > said.indexOf("said"), said.constData());
}

// The console is a pipe already full that is not read while the program writes more
// than any pipe holds; what fits once it is read comes first, in order.
void tst_services::standardErrorNeverWaitsForTheConsole()
{
    int console[2];
    QVERIFY(::pipe(console) == 0);
    ::fcntl(console[1], F_SETFL, O_NONBLOCK);
    // The pipe does not block while it is filled, so the write that finds no room fails and ends
    // the loop.
    const QByteArray filler(4096, '.');
    while (::write(console[1], filler.constData(), filler.size()) > 0) {
    }
    // A pipe refuses a small write whole when it does not fit, so room for fewer than 4096 bytes
    // may be left; single bytes use it up.
    while (::write(console[1], ".", 1) > 0) {
    }
    ::fcntl(console[1], F_SETFL, 0);

    int out = -1;
    // Blocking is on again by now. The flag belongs to the open pipe, which the child shares, so a
    // direct write to the console would really wait.
    const pid_t child = startChild("flood", console[1], &out);
    ::close(console[1]);
    QVERIFY(child > 0);
    // Eight bytes are "written\n". The console is not read before they have come, which is the
    // proof that the writes did not wait for it.
    const QByteArray written = readFrom(out, 20000, 8);
    // Room for 65536 bytes of filler and 1000 lines of 128 bytes, 193536 in all; five seconds
    // without a byte end the read earlier.
    QByteArray said = readFrom(console[0], 5000, 65536 + 128 * 1000);
    endChild(child);
    ::close(console[0]);
    ::close(out);

    QVERIFY2(written == "written\n", "the writes waited for the console");
    // The filler is all dots, so the first zero begins the line numbered 000000.
    said.remove(0, said.indexOf('0'));
    const QList<QByteArray> lines = said.split('\n');
    QVERIFY2(lines.size() > 1000, said.left(200).constData());
    QCOMPARE(lines.first().left(6), "000000");
    int last = -1;
    for (const QByteArray &line : lines.mid(0, 1000)) {
        if (line.isEmpty())
            continue;
        const int number = line.left(6).toInt();
        // Numbers may be left out but must rise. A line that does not begin with a number reads as
        // 0 and fails here, unless it is the first.
        QVERIFY2(number > last, line.constData());
        last = number;
    }
}
#endif

int main(int argc, char *argv[])
{
#if defined(Q_OS_LINUX)
    // Comes before QApplication is made. playScenario() does not return, so a child never runs the
    // tests, which would start children of their own.
    if (qEnvironmentVariableIsSet(scenarioVariable))
        playScenario(qgetenv(scenarioVariable));
#endif
    QApplication app(argc, argv);
    tst_services test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_services.moc"
