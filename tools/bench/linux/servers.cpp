// SPDX-License-Identifier: MIT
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

    // Xvfb writes the number of the display it found free, on a line of its own.
    QFile xlog(run + QStringLiteral("/xvfb.log"));
    start(QStringLiteral("Xvfb"),
          {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
           QStringLiteral("1280x1024x24"), QStringLiteral("-dpi"), QStringLiteral("96"),
           QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")},
          xlog.fileName());
    QByteArray display;
    waitFor(10, QStringLiteral("Xvfb's start"), [&] {
        xlog.close();
        if (!xlog.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray &line : xlog.readAll().split('\n')) {
            bool number = false;
            line.trimmed().toInt(&number);
            if (number)
                display = line.trimmed();
        }
        return !display.isEmpty();
    });
    qputenv("DISPLAY", ":" + display);
    qputenv("QT_QPA_PLATFORM", "xcb");

    const QString bus = run + QStringLiteral("/bus");
    start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                          QStringLiteral("--address=unix:path=") + bus});
    waitFor(10, QStringLiteral("the session bus's start"), [&] { return QFileInfo::exists(bus); });
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + bus.toLocal8Bit());

    // The tests' sound server: a null sink and no other device, all its files in one
    // folder, run as a daemon of its own so that it is stopped by this process id.
    const QString pulse = run + QStringLiteral("/pulse");
    QFile log(run + QStringLiteral("/pulse.log"));
    start(QStringLiteral(DORNAVEY_SOURCE_DIR "/tests/support/pulseserver.sh"), {pulse, QLatin1String(sink)},
          log.fileName());
    waitFor(20, QStringLiteral("PulseAudio's start"), [&] {
        log.close();
        return log.open(QIODevice::ReadOnly) && log.readAll().contains("Daemon startup complete.");
    });
    qputenv("PULSE_SERVER", "unix:" + pulse.toLocal8Bit() + "/native");
}

Servers::~Servers()
{
    for (auto server = m_servers.rbegin(); server != m_servers.rend(); ++server) {
        (*server)->terminate();
        if (!(*server)->waitForFinished(5000))
            (*server)->kill();
        (*server)->waitForFinished(1000);
    }
}

QProcess &Servers::start(const QString &program, const QStringList &arguments, const QString &log)
{
    auto server = std::make_unique<QProcess>();
    // Into a file, not a pipe that nobody reads while the figures are taken.
    server->setProcessChannelMode(QProcess::MergedChannels);
    server->setStandardOutputFile(log.isEmpty() ? QProcess::nullDevice() : log);
    server->start(program, arguments);
    if (!server->waitForStarted())
        throw Failure(QStringLiteral("cannot start %1").arg(program));
    m_servers.push_back(std::move(server));
    return *m_servers.back();
}

}
