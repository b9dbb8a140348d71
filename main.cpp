// SPDX-License-Identifier: MIT
#include "mainwindow/frm_main.h"
#include "start/start.h"

#include <QApplication>

// Loads the main window and runs the event loop; the application outlives the window.
int main(int argc, char *argv[])
{
    const std::unique_ptr<QApplication> app = start::program(argc, argv);
    frm_main window;
    window.Form_Load();
    return app->exec();
}
