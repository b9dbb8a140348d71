#pragma once

namespace platform {

// Stands in for the Windows fonts the windows ask for by name. Call once,
// before the first window is built.
void installFontSubstitutes();

}
