// SPDX-License-Identifier: MIT
#pragma once

class QCursor;
class QIcon;
class QPixmap;

// The program's own pictures, drawn by generators/artgen at build time and compiled in.
namespace artwork {

QIcon mainIcon(); // Pirrow's head, as on the program's launcher
QIcon folderIcon();
QIcon aboutIcon();

QPixmap aboutPicture();
// The pointing hand over the about window's link fields.
QCursor linkCursor();

}
