// SPDX-License-Identifier: MIT
#include "appearance/fonts.h"
#include "appearance/style.h"
#include "mainwindow/frm_main.h"
#include "platform/start.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    platform::openStandardStreams();
    const std::unique_ptr<QApplication> app = platform::startApplication(argc, argv);
    // The program ends only by its own Exit, or when its main window or the
    // folder dialog is closed.
    app->setQuitOnLastWindowClosed(false);
    // Lets Wayland desktops match the windows to the launcher and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("dornavey-animation"));
    appearance::installFontSubstitutes();
    appearance::installStyle();
    frm_main window;
    window.Form_Load();
    return app->exec();
}
