// SPDX-License-Identifier: MIT
#pragma once

#include "core/characters.h"

class QImage;
class QPainter;

namespace mediagen {

inline constexpr int lundekWidth = 33;
inline constexpr int lundekHeight = 33;
inline constexpr int lundekFrameCount = mod_media::character(mod_media::lundek).frames;
// The floor line and the middle of the line he hops along, in a frame's pixels.
inline constexpr double lundekFloorY = 26.0;
inline constexpr double lundekCentreX = 16.5;

// Frame 12 is Lundek at rest; before it a squash, a spinning leap, a landing and a wobble.
QImage drawLundekFrame(int frame);

// Lundek and his shadow as in frame, without the room, in the frame's coordinates.
void paintLundek(QPainter &p, int frame);

} // namespace mediagen
