// SPDX-License-Identifier: MIT
#pragma once

namespace platform {

// Tells the page, whenever a window shows, hides or changes size and whenever the
// page's viewport does, the size that the shown windows need when one of them is
// larger than the viewport, so that the page can say so; a window that large cannot
// be wholly in view wherever it is put.
void reportViewportFit();

}
