// SPDX-License-Identifier: MIT
#pragma once

namespace appearance {

// Gives the application the style the platform would give it, with one difference:
// the icons of the buttons that tool and menu bars show when their items do not fit
// are read only when such a button first shows. Every menu bar makes that button, and
// reading its icon would load every image format plugin before the first paint. Call
// once, before the first window is built. Start-up: with the pictures and the artwork
// read by their format, 2.3 M instructions and 0.35 MiB less (docs/performance.md,
// "Start-up departures").
void installStyle();

}
