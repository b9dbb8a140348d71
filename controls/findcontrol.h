// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

namespace controls {

// A window's control by its object name, for the tests and tools that drive the windows
// from beside them: the windows keep their controls to themselves. A name that the window
// does not have is a fault of the caller, which stops the run with both names at once.
template <typename Control>
Control *findControl(const QObject *window, const char *name)
{
    auto *control = window->findChild<Control *>(QLatin1String(name));
    if (!control) {
        qFatal("%s has no %s named %s", qPrintable(window->objectName()),
               Control::staticMetaObject.className(), name);
    }
    return control;
}

}
