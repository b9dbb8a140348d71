// SPDX-License-Identifier: MIT
// The reference for the program's start-up and memory: Qt Widgets showing one
// empty window, nothing of the program's in it.
//
//   dornavey-bench-barewindow [TEXT]
//
// With TEXT the window shows it in a label: the cost of setting up fonts and drawing
// text, which the empty window never pays and any window with words in it does.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    // About the main window's size, so that both paint and keep as many pixels.
    window.resize(104, 160);
    if (argc > 1)
        (new QLabel(QString::fromLocal8Bit(argv[1]), &window))->move(24, 8);
    window.show();
    return app.exec();
}
