// SPDX-License-Identifier: MIT
#include "pulseserver.h"

#include <QDeadlineTimer>

#include <csignal>
#include <sys/prctl.h>

void dieWithParent(QProcess &process)
{
    // The modifier runs in the child between fork and exec, and the setting lasts through the
    // exec, so it holds for the script that is started.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

QString PulseServer::script()
{
    return qgetenv("DORNAVEY_SOUND_SERVER") == "pipewire" ? QStringLiteral("pipewireserver.sh")
                                                           : QStringLiteral("pulseserver.sh");
}

PulseServer::PulseServer(const QString &folder) : folder(folder) {}

PulseServer::~PulseServer()
{
    stop();
}

bool PulseServer::start()
{
    daemon.setProcessChannelMode(QProcess::MergedChannels);
    dieWithParent(daemon);
    daemon.start(QString::fromUtf8(DORNAVEY_SUPPORT_DIR "/") + script(), {folder});
    if (!daemon.waitForStarted())
        return false;
    QByteArray log;
    const QDeadlineTimer deadline(20000);
    while (!log.contains("Daemon startup complete.")) {
        if (deadline.hasExpired() || !daemon.waitForReadyRead(int(deadline.remainingTime()))) {
            // What the server said is all there is to tell why it did not come up.
            qWarning("%s did not start:\n%s", qPrintable(script()), (log + daemon.readAll()).constData());
            return false;
        }
        log += daemon.readAll();
    }
    return true;
}

void PulseServer::stop()
{
    if (daemon.state() == QProcess::NotRunning)
        return;
    // Asks politely first, and kills only a server still running after 5 seconds.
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
    // PulseAudio records a cue's start whole at the least latency; PipeWire at any, but at
    // 100 ms its graph keeps the longest cycle, as for the player's stream alone, which a
    // busy machine without realtime scheduling does not miss (recordsink.sh).
    const QString latency = script() == QLatin1String("pipewireserver.sh") ? QStringLiteral("100")
                                                                          : QStringLiteral("1");
    dieWithParent(recorder);
    recorder.start(QStringLiteral(DORNAVEY_SUPPORT_DIR "/recordsink.sh"),
                   {folder, file, QStringLiteral("cue"), latency});
    return recorder.waitForStarted();
}
