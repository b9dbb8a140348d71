// SPDX-License-Identifier: MIT
#pragma once

#include <pulse/pulseaudio.h>

namespace platform {

// The libpulse entry points the player's stream uses, looked up at run time, as SDL is:
// the program neither links the library nor pays for loading it until a cue is near.
struct PulseLibrary
{
    decltype(&::pa_threaded_mainloop_new) mainloopNew;
    decltype(&::pa_threaded_mainloop_free) mainloopFree;
    decltype(&::pa_threaded_mainloop_start) mainloopStart;
    decltype(&::pa_threaded_mainloop_stop) mainloopStop;
    decltype(&::pa_threaded_mainloop_lock) mainloopLock;
    decltype(&::pa_threaded_mainloop_unlock) mainloopUnlock;
    decltype(&::pa_threaded_mainloop_wait) mainloopWait;
    decltype(&::pa_threaded_mainloop_signal) mainloopSignal;
    decltype(&::pa_threaded_mainloop_get_api) mainloopApi;
    decltype(&::pa_proplist_new) proplistNew;
    decltype(&::pa_proplist_free) proplistFree;
    decltype(&::pa_proplist_sets) proplistSets;
    decltype(&::pa_context_new_with_proplist) contextNew;
    decltype(&::pa_context_unref) contextUnref;
    decltype(&::pa_context_set_state_callback) contextSetStateCallback;
    decltype(&::pa_context_connect) contextConnect;
    decltype(&::pa_context_disconnect) contextDisconnect;
    decltype(&::pa_context_get_state) contextState;
    decltype(&::pa_stream_new) streamNew;
    decltype(&::pa_stream_unref) streamUnref;
    decltype(&::pa_stream_set_state_callback) streamSetStateCallback;
    decltype(&::pa_stream_set_write_callback) streamSetWriteCallback;
    decltype(&::pa_stream_connect_playback) streamConnectPlayback;
    decltype(&::pa_stream_disconnect) streamDisconnect;
    decltype(&::pa_stream_get_state) streamState;
    decltype(&::pa_stream_get_buffer_attr) streamBufferAttr;
    decltype(&::pa_stream_writable_size) streamWritableSize;
    decltype(&::pa_stream_write) streamWrite;
    decltype(&::pa_stream_flush) streamFlush;
    decltype(&::pa_stream_cork) streamCork;
    decltype(&::pa_stream_set_underflow_callback) streamSetUnderflowCallback;
    decltype(&::pa_stream_update_timing_info) streamUpdateTimingInfo;
    decltype(&::pa_stream_get_timing_info) streamTimingInfo;
    decltype(&::pa_context_rttime_new) contextRttimeNew;
    decltype(&::pa_rtclock_now) rtclockNow;
    decltype(&::pa_operation_unref) operationUnref;
    decltype(&::pa_operation_cancel) operationCancel;

    // Loads libpulse on the first call; null for good when it is missing.
    static const PulseLibrary *instance();
};

}
