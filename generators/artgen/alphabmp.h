// SPDX-License-Identifier: MIT
#pragma once

class QByteArray;
class QImage;

namespace artgen {

// A 32-bit BMP file of picture that keeps its alpha channel (a BITMAPV4HEADER with
// bit fields). Qt reads it with its built-in reader: no image-format plugin, and no
// PNG decoder, is loaded for a window icon the program reads so.
QByteArray alphaBmp(const QImage &picture);

} // namespace artgen
