// SPDX-License-Identifier: MIT
#include "platform/services.h"

#include "platform/web/accessibletree.h"
#include "platform/web/desktoplook.h"
#include "platform/web/straypointer.h"
#include "platform/web/viewportfit.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

extern "C" void dornavey_beep();

namespace platform {

// Here, in a file that the linker keeps for the services that the program calls.
Q_COREAPP_STARTUP_FUNCTION(keepDesktopLook)
Q_COREAPP_STARTUP_FUNCTION(reportViewportFit)
Q_COREAPP_STARTUP_FUNCTION(dropStrayPointerEvents)
Q_COREAPP_STARTUP_FUNCTION(mirrorAccessibleTree)

void beep()
{
    dornavey_beep();
}

// A page cannot wait inside a handler for a click, so the box is shown and the
// handler returns: being application-modal, it takes all input until its OK
// closes it, and then deletes itself.
void messageBox(const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::NoIcon, QString::fromLatin1(applicationTitle), text,
                                QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}

// The program has no file of its own on the page, so Qt can name no folder for
// it; its media are packed into the root of the page's file system, as though it
// lay there.
QString programFolder()
{
    return QStringLiteral("/");
}

// Ends the runtime: the page's onExit shows that the program has ended, no
// timer or handler of the program runs after it, and the throw that ends the
// runtime leaves the handler that called this at once.
void endProgram()
{
    std::fflush(nullptr);
    emscripten_force_exit(EXIT_SUCCESS);
}

}
