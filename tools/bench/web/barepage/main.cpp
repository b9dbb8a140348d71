// SPDX-License-Identifier: MIT
// The reference for the web page's start-up figure: a bare Qt window with a
// menu bar and a label, built and loaded the same way as the toy.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Hello"));
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Exit"));
    window.setCentralWidget(new QLabel(QStringLiteral("Hello, world!")));
    window.setGeometry(234, 202, 104, 160);
    window.show();
    // Qt shows it full screen on the web; the toy's windows keep their size.
    window.setWindowState(Qt::WindowNoState);
    return app.exec();
}
