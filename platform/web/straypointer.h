// SPDX-License-Identifier: MIT
#pragma once

namespace platform {

// Keeps mouse events over the bare screen from Qt while no window has yet been
// under the mouse: Qt on the web then has no window to give them to, and warns.
void dropStrayPointerEvents();

}
