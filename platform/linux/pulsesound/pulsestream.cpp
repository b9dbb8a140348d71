// SPDX-License-Identifier: MIT
#include "platform/linux/pulsesound/pulsestream.h"

#include "platform/services.h"
#include "platform/linux/pulsesound/pulselibrary.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace platform {

namespace {

// What the stream asks of the server when a cue is written: all the server will buffer,
// its own target fill and request size, and no prebuffering, so that playback starts at
// the uncork however little has arrived.
pa_buffer_attr bufferAttributes()
{
    pa_buffer_attr attributes{};
    attributes.maxlength = std::uint32_t(-1);
    attributes.tlength = std::uint32_t(-1);
    attributes.prebuf = 0;
    attributes.minreq = std::uint32_t(-1);
    attributes.fragsize = std::uint32_t(-1);
    return attributes;
}

// Read on by the stream's requests, a few hundred milliseconds at a time.
constexpr qint64 largestRequest = streamBytesPerSecond / 4;
// Past the moment the server says the last sample is heard: a sink held up by a busy
// machine may still have it to play, and would give it up to the cork.
constexpr pa_usec_t corkMargin = 100000;

}

// Everything below is touched only with the main loop's lock held, but for the flags
// that the loop's callbacks set and the player's thread reads.
struct PulseStream::Connection
{
    const PulseLibrary *lib = nullptr;
    pa_threaded_mainloop *loop = nullptr;
    pa_context *context = nullptr;
    pa_stream *stream = nullptr;
    bool running = false;
    std::atomic<bool> ready = false;
    std::atomic<bool> lost = false;
    std::atomic<bool> playing = false;
    std::unique_ptr<SampleSource> rest;
    qint64 largestWrite = 0;
    // Counts the cues, so that what was asked about one is not taken for the next.
    unsigned cue = 0;
    unsigned timedCue = 0;
    // Set while the cue's end is awaited: to ask the server again, or to cork.
    pa_time_event *endTimer = nullptr;
    bool timerCorks = false;
    void (*threadEnds)() = nullptr;
    bool threadEnded = false;

    void lock() { lib->mainloopLock(loop); }
    void unlock() { lib->mainloopUnlock(loop); }

    void done(pa_operation *operation) const
    {
        if (operation)
            lib->operationUnref(operation);
    }

    void cork()
    {
        forgetEndTimer();
        done(lib->streamCork(stream, 1, nullptr, nullptr));
        playing = false;
    }

    void forgetEndTimer()
    {
        if (endTimer)
            lib->mainloopApi(loop)->time_free(endTimer);
        endTimer = nullptr;
    }

    void startEndTimer(pa_usec_t after, bool corks)
    {
        forgetEndTimer();
        timerCorks = corks;
        endTimer = lib->contextRttimeNew(context, lib->rtclockNow() + after, &Connection::timerFired, this);
        if (!endTimer)
            cork();
    }

    // Asks the server how far it has played, once the whole cue is with it.
    void askForTheEnd()
    {
        if (!playing || rest)
            return;
        timedCue = cue;
        pa_operation *update = lib->streamUpdateTimingInfo(stream, &Connection::timed, this);
        if (update)
            done(update);
        else
            cork();
    }

    // Writes what the source has of what the server asked for.
    void feed(qint64 wanted)
    {
        if (!rest)
            return;
        QByteArray block(qsizetype(std::min(wanted, largestRequest)), Qt::Uninitialized);
        while (wanted > 0) {
            const qint64 got = rest->read(block.data(), std::min<qint64>(wanted, block.size()));
            if (got <= 0) {
                rest.reset();
                askForTheEnd();
                return;
            }
            lib->streamWrite(stream, block.constData(), size_t(got), nullptr, 0, PA_SEEK_RELATIVE);
            wanted -= got;
        }
    }

    // Once the server has played all it was given into the sink, the sink still holds the
    // cue's last moments for as long as its latency; corked sooner, they would be taken
    // back. Until then the server is asked again when it should be done, as a busy machine
    // may hold it up.
    void corkOnceHeard(const pa_timing_info &timing)
    {
        const qint64 unplayed = qint64(timing.write_index) - qint64(timing.read_index);
        if (unplayed > 0) {
            startEndTimer(pa_usec_t(unplayed * 1000000 / streamBytesPerSecond) + corkMargin, false);
            return;
        }
        const qint64 left = qint64(timing.sink_usec) + unplayed * 1000000 / streamBytesPerSecond;
        startEndTimer(pa_usec_t(std::max<qint64>(left, 0)) + corkMargin, true);
    }

    static void contextChanged(pa_context *context, void *data)
    {
        auto *self = static_cast<Connection *>(data);
        if (!PA_CONTEXT_IS_GOOD(self->lib->contextState(context)) && self->ready) {
            self->lost = true;
            self->playing = false;
        }
        self->lib->mainloopSignal(self->loop, 0);
    }

    static void streamChanged(pa_stream *stream, void *data)
    {
        auto *self = static_cast<Connection *>(data);
        if (!PA_STREAM_IS_GOOD(self->lib->streamState(stream)) && self->ready) {
            self->lost = true;
            self->playing = false;
        }
        self->lib->mainloopSignal(self->loop, 0);
    }

    static void wantsMore(pa_stream *, size_t bytes, void *data)
    {
        static_cast<Connection *>(data)->feed(qint64(bytes));
    }

    // Without prebuffering, the server plays silence once it runs out and never calls
    // the stream drained; it says when it ran out, which is soon after the cue's end.
    static void ranOut(pa_stream *, void *data)
    {
        static_cast<Connection *>(data)->askForTheEnd();
    }

    static void timed(pa_stream *stream, int success, void *data)
    {
        auto *self = static_cast<Connection *>(data);
        if (!self->playing || self->rest || self->timedCue != self->cue)
            return;
        const pa_timing_info *timing = success ? self->lib->streamTimingInfo(stream) : nullptr;
        if (timing)
            self->corkOnceHeard(*timing);
        else
            self->cork();
    }

    static void endThread(pa_mainloop_api *api, pa_defer_event *event, void *data)
    {
        auto *self = static_cast<Connection *>(data);
        api->defer_free(event);
        self->threadEnds();
        self->threadEnded = true;
        self->lib->mainloopSignal(self->loop, 0);
    }

    static void timerFired(pa_mainloop_api *api, pa_time_event *event, const struct timeval *, void *data)
    {
        auto *self = static_cast<Connection *>(data);
        api->time_free(event);
        self->endTimer = nullptr;
        if (self->timerCorks)
            self->cork();
        else
            self->askForTheEnd();
    }
};

PulseStream::PulseStream(void (*threadEnds)()) : threadEnds(threadEnds) {}

PulseStream::~PulseStream()
{
    close();
}

bool PulseStream::open()
{
    if (isOpen())
        return true;
    close();
    const PulseLibrary *lib = PulseLibrary::instance();
    if (!lib)
        return false;
    connection = std::make_unique<Connection>();
    Connection &c = *connection;
    c.lib = lib;
    c.threadEnds = threadEnds;
    c.loop = lib->mainloopNew();
    if (!c.loop)
        return false;
    pa_proplist *properties = lib->proplistNew();
    lib->proplistSets(properties, PA_PROP_APPLICATION_NAME, applicationTitle);
    lib->proplistSets(properties, PA_PROP_MEDIA_ROLE, "game");
    c.context = lib->contextNew(lib->mainloopApi(c.loop), applicationTitle, properties);
    lib->proplistFree(properties);
    if (!c.context)
        return false;
    lib->contextSetStateCallback(c.context, &Connection::contextChanged, &c);
    // A server that is not running stays so: the player then plays through SDL.
    if (lib->contextConnect(c.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return false;
    if (lib->mainloopStart(c.loop) < 0)
        return false;
    c.running = true;

    c.lock();
    pa_context_state_t state;
    while ((state = lib->contextState(c.context)) != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(state))
        lib->mainloopWait(c.loop);
    if (state == PA_CONTEXT_READY) {
        const pa_sample_spec format{PA_SAMPLE_S16LE, std::uint32_t(streamRate), std::uint8_t(streamChannels)};
        c.stream = lib->streamNew(c.context, applicationTitle, &format, nullptr);
    }
    if (c.stream) {
        lib->streamSetStateCallback(c.stream, &Connection::streamChanged, &c);
        lib->streamSetWriteCallback(c.stream, &Connection::wantsMore, &c);
        lib->streamSetUnderflowCallback(c.stream, &Connection::ranOut, &c);
        const pa_buffer_attr attributes = bufferAttributes();
        if (lib->streamConnectPlayback(c.stream, nullptr, &attributes, PA_STREAM_START_CORKED, nullptr,
                                       nullptr)
            == 0) {
            pa_stream_state_t streamState;
            while ((streamState = lib->streamState(c.stream)) != PA_STREAM_READY
                   && PA_STREAM_IS_GOOD(streamState))
                lib->mainloopWait(c.loop);
            if (streamState == PA_STREAM_READY && PA_CONTEXT_IS_GOOD(lib->contextState(c.context))) {
                const pa_buffer_attr *granted = lib->streamBufferAttr(c.stream);
                c.largestWrite = granted ? qint64(granted->maxlength) : 0;
                c.ready = true;
            }
        }
    }
    c.unlock();
    return c.ready;
}

void PulseStream::close()
{
    if (!connection)
        return;
    Connection &c = *connection;
    if (c.running)
        c.lock();
    c.forgetEndTimer();
    c.rest.reset();
    if (c.stream) {
        c.lib->streamSetStateCallback(c.stream, nullptr, nullptr);
        c.lib->streamSetWriteCallback(c.stream, nullptr, nullptr);
        c.lib->streamSetUnderflowCallback(c.stream, nullptr, nullptr);
        c.lib->streamDisconnect(c.stream);
        c.lib->streamUnref(c.stream);
    }
    if (c.context) {
        c.lib->contextSetStateCallback(c.context, nullptr, nullptr);
        c.lib->contextDisconnect(c.context);
        c.lib->contextUnref(c.context);
    }
    if (c.running) {
        if (c.threadEnds) {
            pa_mainloop_api *api = c.lib->mainloopApi(c.loop);
            if (api->defer_new(api, &Connection::endThread, &c)) {
                while (!c.threadEnded)
                    c.lib->mainloopWait(c.loop);
            }
        }
        c.unlock();
        c.lib->mainloopStop(c.loop);
    }
    if (c.loop)
        c.lib->mainloopFree(c.loop);
    connection.reset();
}

bool PulseStream::isOpen() const
{
    return connection && connection->ready;
}

bool PulseStream::isLost() const
{
    return isOpen() && connection->lost;
}

qint64 PulseStream::largestWrite() const
{
    return isOpen() ? connection->largestWrite : 0;
}

void PulseStream::play(const QByteArray &start, std::unique_ptr<SampleSource> rest)
{
    if (!isOpen())
        return;
    Connection &c = *connection;
    c.lock();
    ++c.cue;
    c.rest = std::move(rest);
    // Corked, the server holds the stream where it is while its buffer is emptied and
    // filled again, so neither the end of the old cue nor the start of the new one is
    // mixed at the wrong moment; the new one goes in where the old one stopped.
    c.cork();
    c.done(c.lib->streamFlush(c.stream, nullptr, nullptr));
    if (!start.isEmpty() || c.rest) {
        if (!start.isEmpty())
            c.lib->streamWrite(c.stream, start.constData(), size_t(start.size()), nullptr, 0,
                               PA_SEEK_RELATIVE_ON_READ);
        c.playing = true;
        c.done(c.lib->streamCork(c.stream, 0, nullptr, nullptr));
        c.askForTheEnd();
    }
    c.unlock();
}

bool PulseStream::isPlaying() const
{
    return isOpen() && connection->playing && !connection->lost;
}

}
