#pragma once

#include <QByteArray>

namespace platform {

// The bytes of the WAV file at fileName (in the platform's file-name encoding), or an
// empty array when it is not a regular file, is larger than any cue, or is not a RIFF
// WAVE whose sample data lies within the file. SDL allocates whatever length a header
// declares, so a lying header must never reach it.
QByteArray readCueFile(const QByteArray &fileName);

}
