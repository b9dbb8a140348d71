#pragma once

class QImage;

namespace mediagen {

inline constexpr int pirrowWidth = 73;
inline constexpr int pirrowHeight = 81;
inline constexpr int pirrowFrameCount = 4;

// Frame 3 is Pirrow at rest; 0 to 2 are a crouch, a singing hop and the way down.
QImage drawPirrowFrame(int frame);

} // namespace mediagen
