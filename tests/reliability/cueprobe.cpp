// SPDX-License-Identifier: MIT
// cueprobe CUE: plays CUE and prints "open" once the sound device is open, if it ever
// is; on a line "go" from stdin plays CUE again, prints "ticks 20" after twenty ticks
// of a 10 ms timer, and returns from main, so that the player, the application and
// every static object are torn down while the player's worker may still be waiting.

#include "platform/linux/soundplayer/soundplayer.h"
#include "platform/linux/sdlsound/usablehome.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    // As the program's start does, before any thread.
    platform::dropUnusableHome();
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString cue = QString::fromLocal8Bit(argv[1]);
    platform::SoundPlayer player;
    player.play(cue);

    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (player.isDeviceOpen()) {
            std::puts("open");
            std::fflush(stdout);
            watch.stop();
        }
    });
    watch.start(10);

    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (++ticks < 20)
            return;
        std::puts("ticks 20");
        std::fflush(stdout);
        app.quit();
    });

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[16] = {};
        if (::read(STDIN_FILENO, line, sizeof line - 1) <= 0 || QByteArray(line).trimmed() != "go")
            return;
        input.setEnabled(false);
        player.play(cue);
        ticker.start(10);
    });
    return app.exec();
}
