/*
 * Runs a PulseAudio daemon as a child process whose home, runtime files and socket lie under one
 * folder, and starts recorders against it. start() prepares the environment, launches the daemon
 * and reads its log until startup is reported complete, so address() is of use to clients only
 * after it has returned true. Stopping asks first and kills later, and the destructor does the
 * same.
 */
#include "pulseserver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcessEnvironment>

#include <csignal>
#include <sys/prctl.h>

void dieWithParent(QProcess &process)
{
    // The modifier runs in the child between fork and exec, so it has to be set before start() and
    // should make only async-signal-safe calls.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

PulseServer::PulseServer(const QString &folder) : folder(folder) {}

PulseServer::~PulseServer()
{
    stop();
}

bool PulseServer::start()
{
    QDir().mkpath(folder + "/runtime");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Nothing of the user's own sound set-up is read or written.
    env.insert("HOME", folder);
    env.insert("XDG_CONFIG_HOME", folder + "/config");
    env.insert("XDG_RUNTIME_DIR", folder);
    env.insert("PULSE_RUNTIME_PATH", folder + "/runtime");
    env.remove("PULSE_SERVER");
    daemon.setProcessEnvironment(env);
    // The log goes to stderr while readAll() reads standard output; without merging, the loop
    // below would never see the startup line.
    daemon.setProcessChannelMode(QProcess::MergedChannels);
    dieWithParent(daemon);
    // As root it must be told that a per-user daemon is meant; -n skips the default set-up,
    // which would look for sound cards.
    daemon.start("pulseaudio", {
            "-n", "--daemonize=no", "--system=false", "--disallow-exit",
            "--exit-idle-time=-1", "--use-pid-file=false",
            "--log-target=stderr", "--log-level=info",
            "--load=module-null-sink sink_name=cue rate=44100",
            "--load=module-native-protocol-unix auth-anonymous=1 socket=" + folder + "/native",
    });
    if (!daemon.waitForStarted())
        return false;
    // Output is gathered across reads because the awaited line may arrive in pieces.
    QByteArray log;
    const QDeadlineTimer deadline(20000);
    while (!log.contains("Daemon startup complete.")) {
        // One deadline covers all passes: after 15 s of log output, 5 s remain for the next wait.
        // The wait also fails when the daemon exits early.
        if (deadline.hasExpired() || !daemon.waitForReadyRead(int(deadline.remainingTime())))
            return false;
        log += daemon.readAll();
    }
    return true;
}

void PulseServer::stop()
{
    // Makes a second call harmless, such as the destructor's after an explicit stop().
    if (daemon.state() == QProcess::NotRunning)
        return;
    daemon.terminate();
    if (!daemon.waitForFinished(5000)) {
        daemon.kill();
        daemon.waitForFinished();
    }
}

QString PulseServer::address() const
{
    return "unix:" + folder + "/native";
}

qint64 PulseServer::processId() const
{
    return daemon.processId();
}

bool PulseServer::startRecording(QProcess &recorder, const QString &file) const
{
    dieWithParent(recorder);
    recorder.start("parecord", {
            "--server=" + address(), "--device=cue.monitor", "--raw",
            "--format=s16le", "--rate=44100", "--channels=1", "--latency-msec=10", file,
    });
    return recorder.waitForStarted();
}
