// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Standard error as the program keeps it. The descriptor it was started with, the
// console here, may be a pipe that is read slowly or not at all, shared with the
// shell that started the program; a write to it could wait for good. So nothing
// written to standard error waits for the console: Qt and the libraries write into
// memory, or into a pipe of the program's own that a thread passes on to the console,
// in order, as fast as the console takes it. What does not fit while the console
// takes nothing is dropped. Whatever is still on its way when the program ends, by its
// own end, a signal or a sanitizer's report, is passed on before it goes.

// From here on, what is written to standard error is held back in memory.
void holdStandardError();

// What was held back; from here on standard error goes straight to the console.
std::string takeHeldStandardError();

// Passes on what was held back; from here on standard error goes through the relay.
void relayStandardError();

// Passes on what is still on its way, waiting only while the console takes it; from
// here on standard error goes straight to the console. For the program's end.
void finishStandardError();

// Writes straight to the console, giving up when it takes nothing for a moment.
void tellConsole(std::string_view text);

}
