// SPDX-License-Identifier: MIT
#include "sinkrecording.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

// Runs a sound server and a recorder writing to one raw file; start() comes first, restart() sets
// the offset from which recorded() reads.
SinkRecording::SinkRecording(const QString &folder)
    : file(folder + QStringLiteral("/recording.raw"))
    , pulse(std::make_unique<PulseServer>(folder + QStringLiteral("/pulse")))
{
}

SinkRecording::~SinkRecording()
{
    stop();
}

bool SinkRecording::start()
{
    if (!pulse->start())
        return false;
    qputenv("PULSE_SERVER", QFile::encodeName(pulse->address()));
    return restart();
}

bool SinkRecording::restart()
{
    if (recorder.state() == QProcess::Running) {
        // Rounded down to a whole 16-bit sample, as the file may end halfway through one: 4411
        // bytes give 4410.
        from = QFileInfo(file).size() & ~qint64(1);
        return true;
    }
    from = 0;
    // Left in place, an old recording would satisfy the size check below before the new recorder
    // had written anything.
    QFile::remove(file);
    if (!pulse->startRecording(recorder, file))
        return false;
    return QTest::qWaitFor([&] { return QFileInfo(file).size() > 0; }, 10000);
}

void SinkRecording::stop()
{
    if (recorder.state() == QProcess::NotRunning)
        return;
    recorder.terminate();
    recorder.waitForFinished();
}

QByteArray SinkRecording::recorded() const
{
    QFile recording(file);
    if (!recording.open(QIODevice::ReadOnly) || !recording.seek(from))
        return {};
    return recording.readAll();
}
