#include "platform/services.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace platform {

void beep()
{
    QApplication::beep();
}

void messageBox(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(applicationTitle), text,
                    QMessageBox::Ok);
    box.exec();
}

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

void endProgram()
{
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

}
