#include "platform/services.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QString>
#include <QWidget>

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

extern "C" void dornavey_beep();

namespace platform {
namespace {

// Qt on the web shows every window but a dialog full screen, as on a phone.
// The toy's windows keep the sizes and places they were made with, as on a desktop.
class KeepWindowSizes : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow() && widget->windowState().testFlag(Qt::WindowFullScreen))
                widget->setWindowState(widget->windowState() & ~Qt::WindowFullScreen);
        }
        return false;
    }
};

// Here rather than in a file of its own: the linker keeps this file, whose
// services the program calls, and with it the start-up hook.
void keepWindowSizes()
{
    QCoreApplication::instance()->installEventFilter(
        new KeepWindowSizes(QCoreApplication::instance()));
}
Q_COREAPP_STARTUP_FUNCTION(keepWindowSizes)

}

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

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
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
