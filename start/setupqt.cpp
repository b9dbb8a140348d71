// SPDX-License-Identifier: MIT
#include "start/start.h"

#include "controls/picturebox.h"
#include "files/loadpicture.h"
#include "mainwindow/frm_main.h"

#if QT_CONFIG(accessibility)
#include <QAccessible>
#endif

namespace start {

void setUpQt()
{
#if QT_CONFIG(accessibility)
    // Qt would give a widget of the program's own making an unnamed filler.
    QAccessible::installFactory(frm_main::accessibleInterface);
    QAccessible::installFactory(controls::pictureBoxAccessible);
#endif
    files::setDecodingLimit();
}

}
