// SPDX-License-Identifier: MIT
#pragma once

#include <QList>

class QByteArray;
class QImage;

namespace artgen {

// A Windows icon file holding every picture given, each stored as PNG; square
// pictures up to 256 pixels.
QByteArray iconFile(const QList<QImage> &pictures);

} // namespace artgen
