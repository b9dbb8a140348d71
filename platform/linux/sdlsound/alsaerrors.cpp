// SPDX-License-Identifier: MIT
#include "platform/linux/sdlsound/alsaerrors.h"

#include <dlfcn.h>

namespace platform {

namespace {

using AlsaErrorHandler = void (*)(const char *file, int line, const char *function, int err,
                                  const char *fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void ignoreAlsaError(const char *, int, const char *, int, const char *, ...) {}

}

void silenceAlsaErrors()
{
    // Kept loaded, so that SDL's own dlopen finds this instance with the handler in place.
    static const bool silenced = [] {
        void *alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa)
            return false;
        auto setHandler = reinterpret_cast<SetAlsaErrorHandler>(
                dlsym(alsa, "snd_lib_error_set_handler"));
        return setHandler && setHandler(ignoreAlsaError) == 0;
    }();
    (void)silenced;
}

}
