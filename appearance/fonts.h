// SPDX-License-Identifier: MIT
#pragma once

class QFont;
class QString;

namespace appearance {

// Stands in for the Windows fonts the windows ask for by name. Call once,
// before the first window is built.
void installFontSubstitutes();

// A font of the family named, asked for by its stand-ins where it has any. Asked for
// by the Windows name, Qt would look that up first and, not finding it, have
// fontconfig rank fallback fonts, before it tries the stand-ins.
QFont standInFont(const QString &family);

}
