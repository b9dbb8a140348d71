// SPDX-License-Identifier: MIT
#include "harness.h"

#include "stats.h"

#include "controls/intervaltimer.h"
#include "mainwindow/frm_main.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <QWindow>

namespace bench {

// Brings the main window up on screen and lets a benchmark time its timer ticks while the event
// loop keeps running. The listener given to probeTicks runs after each tick's handler and may call
// Waiter::poke, which ends a wait whose condition has come true. A failed start-up or a timeout
// ends the process through fail.
std::unique_ptr<frm_main> startMainWindow()
{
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

void probeTicks(frm_main &window, std::function<void(double, double)> listener)
{
    // The window's own connection goes first, or Timer1_Timer would run twice a tick. Call this
    // once per window: a second call would not remove the first lambda.
    QObject::disconnect(window.Timer1, &controls::IntervalTimer::timeout, &window,
                        &frm_main::Timer1_Timer);
    QObject::connect(window.Timer1, &controls::IntervalTimer::timeout, &window,
                     [&window, listener = std::move(listener)] {
                         const double begun = nowMs();
                         window.Timer1_Timer();
                         listener(begun, nowMs());
                     });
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
    // Cleared so that a later poke cannot call a condition whose captured variables may be gone.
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
