// SPDX-License-Identifier: MIT
#pragma once

class QImage;

namespace artgen {

// A pointing hand, 32 by 32. Its hot spot, the tip of the finger, travels with
// the picture as the PNG text keys "HotSpotX" and "HotSpotY".
QImage drawLinkCursor();

} // namespace artgen
