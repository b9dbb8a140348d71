// SPDX-License-Identifier: MIT
#pragma once

class QImage;

namespace artgen {

// Square icons on a see-through ground, drawn afresh at each size.
QImage drawMainIcon(int size);   // Pirrow's head; also the program's launcher icon
QImage drawFolderIcon(int size); // a folder holding a picture
QImage drawAboutIcon(int size);  // Lundek

} // namespace artgen
