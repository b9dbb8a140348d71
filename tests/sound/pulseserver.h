#pragma once

#include <QProcess>
#include <QString>

// A PulseAudio daemon of the test's own, in folder, with one null sink named "cue" and
// no other device; stopped by its process id when this goes away. Safe to run beside
// other tests: its socket, runtime and configuration files are all in folder.
class PulseServer
{
public:
    explicit PulseServer(const QString &folder);
    ~PulseServer();

    bool start();
    void stop();

    // For PULSE_SERVER and the tools' --server.
    QString address() const;
    qint64 processId() const;

    // Records the null sink's output as 16-bit mono at 44.1 kHz into file (raw samples).
    bool startRecording(QProcess &recorder, const QString &file) const;

private:
    QString folder;
    QProcess daemon;
};

// Makes a child process die with the test, so that a crashed test leaves no daemon behind.
void dieWithParent(QProcess &process);
