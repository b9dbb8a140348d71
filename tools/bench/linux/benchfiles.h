// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

namespace mod_media {
struct Character;
}

// Where the benchmark finds what it runs and reads.
namespace bench {

const mod_media::Character &pirrow();
// The measuring program dornavey-bench-NAME beside the benchmark.
QString measurer(const char *name);
// The demo media beside the measuring programs, the same that the program has.
QString mediaPath();
QString restPicture();
// The file's content, or nothing when it cannot be read.
QByteArray readAll(const QString &path);

}
