// SPDX-License-Identifier: MIT
#pragma once

#include "core/characters.h"

class QImage;
class QPainter;

namespace mediagen {

inline constexpr int pirrowWidth = 73;
inline constexpr int pirrowHeight = 81;
inline constexpr int pirrowFrameCount = mod_media::character(mod_media::pirrow).frames;
// The ground he stands on, and the middle of his round body at rest, in a frame's pixels.
inline constexpr double pirrowGroundY = 67;
inline constexpr double pirrowRestX = 35;
inline constexpr double pirrowRestY = 47;

// Frame 3 is Pirrow at rest; 0 to 2 are a crouch, a singing hop and the way down.
QImage drawPirrowFrame(int frame);

// Pirrow and his shadow as in frame, without the scenery, in the frame's coordinates.
void paintPirrow(QPainter &p, int frame);

// His head at rest (crest, face and round body) around the origin; the beak points to +x.
void paintPirrowHead(QPainter &p);

} // namespace mediagen
