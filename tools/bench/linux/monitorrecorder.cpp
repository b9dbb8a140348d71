// SPDX-License-Identifier: MIT
#include "monitorrecorder.h"

#include "stats.h"

#include <QtEndian>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts pacat as a child writing raw samples into a pipe, and reads that pipe on a separate
// thread. The thread turns what it reads into Blocks with an arrival time, a frame range and the
// first loud frame, and stores them under m_mutex, which the query methods take too. Destruction
// ends the child before joining, because the reader leaves its loop only at end of file or on a
// read error.
extern char **environ;

namespace bench {
namespace {

// About -66 dBFS: a null sink's silence is exact zeros, and any cue is far louder.
constexpr int loudness = 16;
// Two channels of 16 bits each, matching the format and channel count given to pacat.
constexpr int bytesPerFrame = 4;

}

MonitorRecorder::MonitorRecorder(const QString &source)
{
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        fail(QStringLiteral("no pipe for pacat"));
    const QByteArray device = "--device=" + source.toLocal8Bit();
    const char *argv[] = {"pacat", "--record", device.constData(), "--raw", "--format=s16le",
                          "--rate=44100", "--channels=2", "--latency-msec=2",
                          "--client-name=dornavey-bench", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate on stdout loses the close-on-exec flag, so it is the one pipe end pacat keeps.
    // As the parent closes its own write end below, pacat's exit brings end of file.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    const int spawned = posix_spawnp(&m_pacat, "pacat", &actions, nullptr,
                                     const_cast<char **>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0)
        fail(QStringLiteral("cannot start pacat"));
    m_reader = std::thread([this, fd = pipeEnds[0]] { read(fd); });
}

MonitorRecorder::~MonitorRecorder()
{
    ::kill(m_pacat, SIGTERM);
    ::waitpid(m_pacat, nullptr, 0);
    m_reader.join();
}

void MonitorRecorder::read(int fd)
{
    // A few milliseconds of sound at most: pacat writes each block as it gets it.
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    // Holds the bytes of a frame split between two reads: 4098 bytes give 1024 frames and leave 2
    // bytes for the next round.
    QByteArray partial;
    qint64 frames = 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), size_t(buffer.size()));
        const double arrived = nowMs();
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        partial.append(buffer.constData(), got);
        const qint64 whole = partial.size() / bytesPerFrame;
        Block block{arrived, frames, whole, -1};
        // Samples of both channels are counted in turn, so sample 7 belongs to frame 3.
        for (qint64 sample = 0; sample < whole * 2; ++sample) {
            const int value = qFromLittleEndian<qint16>(partial.constData() + 2 * sample);
            if (std::abs(value) > loudness) {
                block.firstLoud = frames + sample / 2;
                break;
            }
        }
        partial.remove(0, whole * bytesPerFrame);
        frames += whole;
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_blocks.push_back(block);
        if (block.firstLoud >= 0)
            m_lastLoud = arrived;
    }
    ::close(fd);
}

std::vector<MonitorRecorder::Block> MonitorRecorder::blocksSince(double time) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Block> since;
    for (const Block &block : m_blocks) {
        if (block.arrived >= time)
            since.push_back(block);
    }
    return since;
}

double MonitorRecorder::lastLoudArrival() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastLoud;
}

}
