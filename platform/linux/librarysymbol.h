// SPDX-License-Identifier: MIT
#pragma once

#include <dlfcn.h>

namespace platform {

// Points function at the symbol name of a library that dlopen() has opened; false when the
// library has none, as an older release of it may not.
template<typename Function>
bool resolve(void *library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

}
