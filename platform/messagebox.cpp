// SPDX-License-Identifier: MIT
#include "platform/services.h"

#include <QMessageBox>
#include <QString>

namespace platform {

void messageBox(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(applicationTitle), text,
                    QMessageBox::Ok);
    // exec() runs its own event loop, so timers and other events are still handled before this
    // returns.
    box.exec();
}

}
