// Plays one cue with whatever sound set-up the environment gives, for tests that watch
// the process from outside, then ends the way the program does.

#include "platform/linux/sdlsound/soundplayer.h"

#include <QCoreApplication>
#include <QString>
#include <QTest>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return EXIT_FAILURE;
    platform::SoundPlayer player;
    player.play(QString::fromLocal8Bit(argv[1]));
    // Nothing shows when the worker has given up on a missing device; this is ample for it.
    QTest::qWait(2000);
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}
