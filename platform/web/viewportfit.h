// SPDX-License-Identifier: MIT
#pragma once

namespace platform {

// Whenever a window shows, hides or changes size and whenever the page's viewport
// does (a smaller browser window, a zoom, a phone turned), moves every window that
// is partly out of view back in, as little as that takes, and tells the page the
// size that the shown windows need when one of them is larger than the viewport, so
// that the page can say so; a window that large cannot be wholly in view wherever
// it is put.
void reportViewportFit();

}
