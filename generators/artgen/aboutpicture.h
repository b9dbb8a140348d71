// SPDX-License-Identifier: MIT
#pragma once

class QImage;

namespace artgen {

// The about window's picture box is 140 by 321 pixels; the picture fills it.
inline constexpr int aboutPictureWidth = 140;
inline constexpr int aboutPictureHeight = 321;

// Pirrow singing above a meadow and Lundek hopping in front of him.
QImage drawAboutPicture();

} // namespace artgen
