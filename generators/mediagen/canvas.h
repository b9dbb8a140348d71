// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QImage;
class QPainter;
class QString;

namespace mediagen {

// Draws at a multiple of the final size and averages down: the pictures are
// tiny, and this gives every edge soft, even antialiasing. The painter works
// in final-size pixel units.
QImage drawSupersampled(int width, int height, const std::function<void(QPainter &)> &draw);

// The same on a see-through canvas, for icons and cursors.
QImage drawSupersampledTransparent(int width, int height, const std::function<void(QPainter &)> &draw);

bool saveBmp(const QImage &image, const QString &path);

} // namespace mediagen
