#pragma once

class QImage;

namespace mediagen {

inline constexpr int lundekWidth = 33;
inline constexpr int lundekHeight = 33;
inline constexpr int lundekFrameCount = 13;

// Frame 12 is Lundek at rest; before it a squash, a spinning leap, a landing and a wobble.
QImage drawLundekFrame(int frame);

} // namespace mediagen
