// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QString>

// The sound server of pulseserver.sh, run in folder: a null sink named "cue" and no other
// device; stopped by its process id when this goes away. With DORNAVEY_SOUND_SERVER set
// to "pipewire", PipeWire's PulseAudio service in its place (pipewireserver.sh).
class PulseServer
{
public:
    // The script that runs the server, in this folder.
    static QString script();

    explicit PulseServer(const QString &folder);
    ~PulseServer();

    bool start();
    void stop();

    // For PULSE_SERVER and the tools' --server.
    QString address() const;
    qint64 processId() const;

    // Records the null sink's output, as recordsink.sh does, into file.
    bool startRecording(QProcess &recorder, const QString &file) const;

private:
    QString folder;
    QProcess daemon;
};

// Makes a child process die with the test, so that a crashed test leaves no daemon behind.
void dieWithParent(QProcess &process);
