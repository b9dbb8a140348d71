// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QString>

#include <memory>
#include <vector>


namespace bench {

// The X server, session bus and sound server (a null sink) that the benchmark runs the
// program on, each private to this run, and the environment that points every program
// started afterwards at them. They are stopped by process id when this ends.
class Servers
{
public:
    static constexpr char sink[] = "dornavey_bench";

    // runFolder holds the servers' sockets; it should be private to this run.
    explicit Servers(const QString &runFolder);
    ~Servers();
    Servers(const Servers &) = delete;
    Servers &operator=(const Servers &) = delete;

private:
    // Writes what the server prints into log, or nowhere when it is empty.
    QProcess &start(const QString &program, const QStringList &arguments, const QString &log = {});

    std::vector<std::unique_ptr<QProcess>> m_servers;
};

}
