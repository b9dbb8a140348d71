// SPDX-License-Identifier: MIT
#include "harness.h"

#include "stats.h"

#include "controls/findcontrol.h"
#include "controls/intervaltimer.h"
#include "mainwindow/frm_main.h"
#include "start/start.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace bench {

std::unique_ptr<frm_main> startMainWindow()
{
    start::setUpQt();
    QDir::setCurrent(QCoreApplication::applicationDirPath() + QStringLiteral("/media"));
    auto window = std::make_unique<frm_main>();
    window->Form_Load();
    if (!window->isVisible())
        fail(QStringLiteral("no demo media beside %1").arg(QCoreApplication::applicationFilePath()));
    for (int waited = 0; !window->windowHandle()->isExposed(); waited += 10) {
        if (waited > 5000)
            fail(QStringLiteral("the main window never came on screen"));
        pauseFor(10);
    }
    pauseFor(200);
    return window;
}

namespace {

// Timer1 ticks when the event of the QTimer it holds is delivered: the application's
// event filter sees that delivery before any slot runs, and a connection made after the
// window's own is called once frm_main::Timer1_Timer has returned. Which QTimer is
// Timer1's is learnt at the first tick: the handler runs no event loop, so the QTimer
// event delivered last is the one being handled. From then on only that timer's events
// count.
class TickProbe : public QObject
{
public:
    TickProbe(frm_main &window, std::function<void(double, double)> listener)
        : QObject(&window)
        , m_listener(std::move(listener))
    {
        QCoreApplication::instance()->installEventFilter(this);
        connect(controls::findControl<controls::IntervalTimer>(&window, "Timer1"),
                &controls::IntervalTimer::timeout, this, &TickProbe::ended);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer
            && (m_timer ? watched == m_timer : qobject_cast<QTimer *>(watched) != nullptr)) {
            m_begun = nowMs();
            m_delivered = watched;
        }
        return false;
    }

private:
    void ended()
    {
        const double ended = nowMs();
        if (!m_delivered)
            fail(QStringLiteral("Timer1 ticked with no timer event being delivered"));
        m_timer = m_delivered;
        m_delivered = nullptr;
        m_listener(m_begun, ended);
    }

    std::function<void(double, double)> m_listener;
    const QObject *m_timer = nullptr;
    const QObject *m_delivered = nullptr;
    double m_begun = 0;
};

}

void probeTicks(frm_main &window, std::function<void(double, double)> listener)
{
    new TickProbe(window, std::move(listener));
}

void Waiter::wait(std::function<bool()> done, int timeoutMs, const char *what)
{
    if (done())
        return;
    m_done = std::move(done);
    QTimer timeout;
    timeout.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timeout, &QTimer::timeout, &m_loop, [&] {
        timedOut = true;
        m_loop.quit();
    });
    timeout.start(timeoutMs);
    m_loop.exec();
    m_done = nullptr;
    if (timedOut)
        fail(QStringLiteral("timed out waiting for %1").arg(QLatin1String(what)));
}

void Waiter::poke()
{
    if (m_done && m_done())
        m_loop.quit();
}

void pauseFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

}
