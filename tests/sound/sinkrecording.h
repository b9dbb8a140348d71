// SPDX-License-Identifier: MIT
#pragma once

#include "pulseserver.h"

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <memory>

// A sound server of the test's own (PulseServer) with a recorder of its null sink, for
// tests that judge what the player plays by what reaches the sink: 16-bit mono samples at
// 44.1 kHz. Points PULSE_SERVER at the server.
class SinkRecording
{
public:
    static constexpr int rate = 44100;

    // Keeps the server's files and the recording in folder.
    explicit SinkRecording(const QString &folder);
    ~SinkRecording();

    // Starts the server and the recorder; false when either did not start.
    bool start();
    // Starts the recording afresh: recorded() holds what reaches the sink from now on.
    // The recorder goes on when it runs, as a new one may take seconds to get its first
    // samples from an idle sink; one that has stopped is started again, and waited for.
    bool restart();
    void stop();

    // What has been recorded since the last restart().
    QByteArray recorded() const;
    PulseServer &server() { return *pulse; }

private:
    QString file;
    qint64 from = 0;
    std::unique_ptr<PulseServer> pulse;
    QProcess recorder;
};
