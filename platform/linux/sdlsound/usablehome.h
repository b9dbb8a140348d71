// SPDX-License-Identifier: MIT
#pragma once

namespace platform {

// libpulse takes the user's folder from HOME whenever it is set, and says on stderr, at
// every connection, that an empty or relative one is no folder. Unset, it asks the
// password database, as the rest of the system does; Qt takes an unset HOME as an empty
// one. Only safe while the process has a single thread: the program's start calls it
// first of all (platform/start.h), and a program that plays cues without that start
// calls it itself.
void dropUnusableHome();

}
