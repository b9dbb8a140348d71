// SPDX-License-Identifier: MIT
#include "platform/linux/pulsesound/pulselibrary.h"

#include "platform/linux/librarysymbol.h"

#include <dlfcn.h>

namespace platform {

namespace {

// Opens libpulse at run time and fills one table with pointers to its functions. The table is
// handed out only when the library opened and every symbol listed was found; otherwise the caller
// gets null, not a half-filled table. instance() runs the loading once and keeps its result, so
// its callers share the same table, and a null lasts as long as a pointer would.
const PulseLibrary *load()
{
    // Never closed: the main loop's thread may outlive any one stream.
    void *pulse = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!pulse)
        return nullptr;

    // Static, so that the pointer returned below stays good after the function ends.
    static PulseLibrary lib;
    // The chain stops at the first symbol not found and leaves the members after it null, so one
    // gap rejects the whole table. resolve() casts the address it finds to the member's type, so
    // the compiler can't notice a name paired with the wrong member. A member added to
    // PulseLibrary needs its own line here, or it stays null while complete is still true.
    const bool complete = resolve(pulse, "pa_threaded_mainloop_new", lib.mainloopNew)
            && resolve(pulse, "pa_threaded_mainloop_free", lib.mainloopFree)
            && resolve(pulse, "pa_threaded_mainloop_start", lib.mainloopStart)
            && resolve(pulse, "pa_threaded_mainloop_stop", lib.mainloopStop)
            && resolve(pulse, "pa_threaded_mainloop_lock", lib.mainloopLock)
            && resolve(pulse, "pa_threaded_mainloop_unlock", lib.mainloopUnlock)
            && resolve(pulse, "pa_threaded_mainloop_wait", lib.mainloopWait)
            && resolve(pulse, "pa_threaded_mainloop_signal", lib.mainloopSignal)
            && resolve(pulse, "pa_threaded_mainloop_get_api", lib.mainloopApi)
            && resolve(pulse, "pa_proplist_new", lib.proplistNew)
            && resolve(pulse, "pa_proplist_free", lib.proplistFree)
            && resolve(pulse, "pa_proplist_sets", lib.proplistSets)
            && resolve(pulse, "pa_context_new_with_proplist", lib.contextNew)
            && resolve(pulse, "pa_context_unref", lib.contextUnref)
            && resolve(pulse, "pa_context_set_state_callback", lib.contextSetStateCallback)
            && resolve(pulse, "pa_context_connect", lib.contextConnect)
            && resolve(pulse, "pa_context_disconnect", lib.contextDisconnect)
            && resolve(pulse, "pa_context_get_state", lib.contextState)
            && resolve(pulse, "pa_stream_new", lib.streamNew)
            && resolve(pulse, "pa_stream_unref", lib.streamUnref)
            && resolve(pulse, "pa_stream_set_state_callback", lib.streamSetStateCallback)
            && resolve(pulse, "pa_stream_set_write_callback", lib.streamSetWriteCallback)
            && resolve(pulse, "pa_stream_connect_playback", lib.streamConnectPlayback)
            && resolve(pulse, "pa_stream_disconnect", lib.streamDisconnect)
            && resolve(pulse, "pa_stream_get_state", lib.streamState)
            && resolve(pulse, "pa_stream_get_buffer_attr", lib.streamBufferAttr)
            && resolve(pulse, "pa_stream_writable_size", lib.streamWritableSize)
            && resolve(pulse, "pa_stream_write", lib.streamWrite)
            && resolve(pulse, "pa_stream_flush", lib.streamFlush)
            && resolve(pulse, "pa_stream_cork", lib.streamCork)
            && resolve(pulse, "pa_stream_set_underflow_callback", lib.streamSetUnderflowCallback)
            && resolve(pulse, "pa_stream_update_timing_info", lib.streamUpdateTimingInfo)
            && resolve(pulse, "pa_stream_get_timing_info", lib.streamTimingInfo)
            && resolve(pulse, "pa_context_rttime_new", lib.contextRttimeNew)
            && resolve(pulse, "pa_rtclock_now", lib.rtclockNow)
            && resolve(pulse, "pa_operation_unref", lib.operationUnref)
            && resolve(pulse, "pa_operation_cancel", lib.operationCancel);
    return complete ? &lib : nullptr;
}

}

const PulseLibrary *PulseLibrary::instance()
{
    // Initialised once even when several threads call at the same time: the others wait until
    // load() is done. A library installed later isn't noticed before the next run.
    static const PulseLibrary *const lib = load();
    return lib;
}

}
