// SPDX-License-Identifier: MIT
#include "playout.h"

#include "platform/linux/soundplayer/soundplayer.h"

#include <QString>
#include <QTest>

// Waits on the player's device by polling its state while events are still processed.
bool startPlaying(platform::SoundPlayer &player, const QString &path)
{
    player.play(path);
    if (!QTest::qWaitFor([&] { return player.isDeviceOpen(); }, 10000))
        return false;
    QTest::qWait(300);
    return true;
}

bool playOut(platform::SoundPlayer &player, const QString &path)
{
    // Read before play(), since a close that came before the reading would not count and the wait
    // would time out.
    const int closes = player.deviceCloses();
    player.play(path);
    return QTest::qWaitFor([&] { return player.deviceCloses() > closes; }, 20000);
}
