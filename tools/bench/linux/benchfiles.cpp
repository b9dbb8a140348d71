// SPDX-License-Identifier: MIT
#include "benchfiles.h"

#include "core/characters.h"
#include "core/mediafiles.h"

#include <QCoreApplication>
#include <QFile>

namespace bench {

const mod_media::Character &pirrow()
{
    return mod_media::character(mod_media::pirrow);
}

QString measurer(const char *name)
{
    // Needs a living QCoreApplication, which knows the folder; "animation" gives that folder's
    // dornavey-bench-animation.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/dornavey-bench-") + QLatin1String(name);
}

QString mediaPath()
{
    return mod_media::programMediaPath(QCoreApplication::applicationDirPath());
}

QString restPicture()
{
    return mod_media::restPicturePath(mediaPath(), QLatin1String(pirrow().stem));
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty array as an empty file, so a caller that
    // must tell them apart has to check separately.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}
