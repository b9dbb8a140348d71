// SPDX-License-Identifier: MIT
#include "start/start.h"

#include "appearance/fonts.h"
#include "appearance/style.h"
#include "platform/start.h"

#include <QApplication>

namespace start {

std::unique_ptr<QApplication> program(int &argc, char **argv)
{
    // Before anything opens a file or starts a thread.
    platform::prepareProcess();
    std::unique_ptr<QApplication> app = platform::startApplication(argc, argv);
    // The program ends only by its own Exit, or when its main window or the folder
    // dialog is closed.
    app->setQuitOnLastWindowClosed(false);
    // Lets Wayland desktops match the windows to the launcher and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("dornavey-animation"));
    // Before the first window is built.
    appearance::installFontSubstitutes();
    appearance::installStyle();
    setUpQt();
    return app;
}

}
