// SPDX-License-Identifier: MIT
// The reference the program's start-up and memory are held against: the same window
// as a Qt developer would first write it, with nothing of the program's code. A main
// window with the same menus and shortcuts, the prompt in a label in the same font,
// the rest picture in a label, and the window icon from one PNG file.
//
//   dornavey-bench-naivewindow ICON_PNG PICTURE_BMP PROMPT
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 4)
        return 2;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Pirrow"));
    window.setWindowIcon(QIcon(QString::fromLocal8Bit(argv[1])));

    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    QMenu *show = file->addMenu(QStringLiteral("&Show..."));
    show->addAction(QStringLiteral("&Pirrow"), QKeySequence(Qt::CTRL | Qt::Key_P), [] {});
    show->addAction(QStringLiteral("&Lundek"), QKeySequence(Qt::CTRL | Qt::Key_L), [] {});
    file->addAction(QStringLiteral("&Exit"), QKeySequence(Qt::CTRL | Qt::Key_E), &app,
                    &QApplication::quit);
    window.menuBar()->addMenu(QStringLiteral("&Info"))
            ->addAction(QStringLiteral("&About"), QKeySequence(Qt::CTRL | Qt::Key_A), [] {});

    auto *client = new QWidget;
    window.setCentralWidget(client);
    auto *prompt = new QLabel(QString::fromLocal8Bit(argv[3]), client);
    QFont font(QStringLiteral("Humor Sans"));
    font.setPointSizeF(8.25);
    prompt->setFont(font);
    prompt->setWordWrap(true);
    prompt->setGeometry(24, 8, 57, 33);
    auto *picture = new QLabel(client);
    picture->setPixmap(QPixmap(QString::fromLocal8Bit(argv[2])));
    picture->setGeometry(16, 48, 73, 81);

    window.resize(104, 140 + window.menuBar()->sizeHint().height());
    window.move(234, 202);
    window.show();
    return app.exec();
}
