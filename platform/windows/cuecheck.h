// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <optional>

class QString;

namespace platform {

// The whole WAV file at path, when it is a regular file that the chunk walk of every
// backend passes (wavSeconds); nothing otherwise. winmm divides by, allocates and hands
// to the sound driver whatever a format chunk declares, and a lying one takes the
// whole program down with it.
std::optional<QByteArray> readCheckedCue(const QString &path);

}
