/*
 * Gives a benchmark run its own X server, session bus and sound server, with their sockets and
 * settings in the run's folder. The constructor starts them in turn, waits until each one answers
 * or shows its socket, and publishes its address in this process's environment, which child
 * processes inherit. Programs to be measured must therefore start after construction and end
 * before destruction. A server that cannot be started throws Failure.
 */
#include "servers.h"

#include "run.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace bench {

Servers::Servers(const QString &run)
{
    qputenv("XDG_RUNTIME_DIR", run.toLocal8Bit());
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");

    // With -displayfd 1 Xvfb picks a free display and prints its number once it accepts clients:
    // "99" becomes ":99". -noreset keeps it from resetting when the last client leaves.
    QProcess &x = start(QStringLiteral("Xvfb"),
                        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                         QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-dpi"),
                         QStringLiteral("96"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                         QStringLiteral("-noreset")});
    // canReadLine covers a number that has already been read in, for which waitForReadyRead would
    // find nothing new.
    waitFor(10, QStringLiteral("Xvfb's start"), [&] { return x.waitForReadyRead(50) || x.canReadLine(); });
    qputenv("DISPLAY", ":" + x.readLine().trimmed());
    qputenv("QT_QPA_PLATFORM", "xcb");

    const QString bus = run + QStringLiteral("/bus");
    start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                          QStringLiteral("--address=unix:path=") + bus});
    waitFor(10, QStringLiteral("the session bus's start"), [&] { return QFileInfo::exists(bus); });
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + bus.toLocal8Bit());

    // A sound server of this run's own, which no desktop's server can stand in for.
    const QString pulse = run + QStringLiteral("/pulse");
    // Keeps client libraries from starting a sound server themselves when they cannot connect.
    QFile config(run + QStringLiteral("/client.conf"));
    if (!config.open(QIODevice::WriteOnly) || config.write("autospawn = no\n") < 0)
        throw Failure(QStringLiteral("cannot write %1").arg(config.fileName()));
    config.close();
    qputenv("PULSE_CLIENTCONFIG", config.fileName().toLocal8Bit());
    qputenv("PULSE_RUNTIME_PATH", pulse.toLocal8Bit());
    qputenv("PULSE_STATE_PATH", pulse.toLocal8Bit());
    qputenv("PULSE_SERVER", "unix:" + pulse.toLocal8Bit() + "/native");
    // -n skips the default script, so only these two modules load: the socket and a sink that
    // needs no sound hardware.
    start(QStringLiteral("pulseaudio"),
          {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
           QStringLiteral("--use-pid-file=no"), QStringLiteral("--realtime=no"),
           QStringLiteral("--high-priority=no"),
           QStringLiteral("--load=module-native-protocol-unix socket=%1/native auth-anonymous=1").arg(pulse),
           QStringLiteral("--load=module-null-sink sink_name=%1 rate=44100 channels=2").arg(QLatin1String(sink))});
    // Asks for a real answer, not just a socket file, before any client relies on the server.
    waitFor(10, QStringLiteral("PulseAudio's start"), [] {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("info")});
        return pactl.waitForFinished(2000) && pactl.exitCode() == 0;
    });
}

Servers::~Servers()
{
    // Last started, first stopped. Each gets five seconds to end by itself before it is killed.
    for (auto server = m_servers.rbegin(); server != m_servers.rend(); ++server) {
        (*server)->terminate();
        if (!(*server)->waitForFinished(5000))
            (*server)->kill();
        (*server)->waitForFinished(1000);
    }
}

QProcess &Servers::start(const QString &program, const QStringList &arguments)
{
    auto server = std::make_unique<QProcess>();
    server->setProcessChannelMode(QProcess::SeparateChannels);
    server->setStandardErrorFile(QProcess::nullDevice());
    server->start(program, arguments);
    if (!server->waitForStarted())
        throw Failure(QStringLiteral("cannot start %1").arg(program));
    m_servers.push_back(std::move(server));
    // The reference stays valid as more servers are added, because the list holds pointers and the
    // QProcess itself never moves.
    return *m_servers.back();
}

}
