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
    // Starts a recording afresh, once the one before has stopped, and waits until it runs.
    bool restart();
    void stop();

    // What has been recorded so far.
    QByteArray recorded() const;
    PulseServer &server() { return *pulse; }

private:
    QString file;
    std::unique_ptr<PulseServer> pulse;
    QProcess recorder;
};
