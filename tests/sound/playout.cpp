// SPDX-License-Identifier: MIT
#include "playout.h"

#include "platform/linux/sdlsound/soundplayer.h"

#include <QString>
#include <QTest>

bool playOut(platform::SoundPlayer &player, const QString &path)
{
    const int closes = player.deviceCloses();
    player.play(path);
    return QTest::qWaitFor([&] { return player.deviceCloses() > closes; }, 20000);
}
