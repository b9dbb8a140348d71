// SPDX-License-Identifier: MIT
#include "platform/linux/sdlsound/usablehome.h"

#include <cstdlib>

namespace platform {

// Unsets HOME unless it starts with a slash; an empty one goes too.
void dropUnusableHome()
{
    const char *home = std::getenv("HOME");
    if (home && home[0] != '/')
        ::unsetenv("HOME");
}

}
