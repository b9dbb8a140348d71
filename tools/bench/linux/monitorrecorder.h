// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <mutex>
#include <thread>
#include <vector>

#include <sys/types.h>

namespace bench {

// Records a PulseAudio source, such as a null sink's monitor, through pacat into a
// pipe, and stamps every block on the steady clock as it comes out of the pipe.
class MonitorRecorder
{
public:
    static constexpr int rate = 44100;

    struct Block
    {
        double arrived;
        qint64 firstFrame;
        qint64 frames;
        // The first frame, counted from the start of the recording, whose sample is
        // louder than silence; -1 when the block is silent.
        qint64 firstLoud;
    };

    explicit MonitorRecorder(const QString &source);
    ~MonitorRecorder();
    MonitorRecorder(const MonitorRecorder &) = delete;
    MonitorRecorder &operator=(const MonitorRecorder &) = delete;

    std::vector<Block> blocksSince(double time) const;
    // When the last loud block came, or 0 before any did.
    double lastLoudArrival() const;

private:
    void read(int fd);

    pid_t m_pacat = -1;
    mutable std::mutex m_mutex;
    std::vector<Block> m_blocks;
    double m_lastLoud = 0;
    std::thread m_reader;
};

}
