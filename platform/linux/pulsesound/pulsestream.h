// SPDX-License-Identifier: MIT
#pragma once

#include "platform/linux/pulsesound/samplesource.h"

#include <QByteArray>

#include <memory>

namespace platform {

// The player's own playback stream on the sound server (PulseAudio, or PipeWire through
// its PulseAudio service), driven through libpulse's threaded main loop. It is made
// corked and stays corked while no cue plays, so an idle stream costs neither the program
// nor the server a wake-up; a cue is written whole and the stream uncorked at once, with
// no prebuffering, so the server mixes it in on its next pass instead of SDL's next period.
class PulseStream
{
public:
    // threadEnds, when given, runs on the main loop's thread before that ends: the
    // samples of a streamed cue are read there, and a library read with may keep
    // something for every thread it has run on.
    explicit PulseStream(void (*threadEnds)() = nullptr);
    ~PulseStream();
    PulseStream(const PulseStream &) = delete;
    PulseStream &operator=(const PulseStream &) = delete;

    // Connects and makes the stream, waiting for the server; false when there is none, or
    // it refused, or gave no answer within libpulse's own timeout.
    bool open();
    void close();
    bool isOpen() const;
    // Whether the server has gone away, or dropped the stream, since it opened.
    bool isLost() const;
    // The most a cue may hold to be written whole at once: what the server buffers.
    qint64 largestWrite() const;

    // Stops what plays and plays start, then whatever rest yields as the stream asks for
    // more; silence when both are empty.
    void play(const QByteArray &start, std::unique_ptr<SampleSource> rest);
    bool isPlaying() const;

private:
    struct Connection;
    void (*const threadEnds)();
    std::unique_ptr<Connection> connection;
};

}
