// SPDX-License-Identifier: MIT
#include "core/mediafiles.h"

#include <QDir>

namespace mod_media {

// Joins folder, stem and suffix into media paths, without looking at the disk. The two folder
// functions supply the closing separator that the file functions rely on.
QString programMediaPath(const QString &programFolder)
{
    return programFolder + QDir::separator() + QStringLiteral("media") + QDir::separator();
}

QString chosenMediaPath(const QString &folder)
{
    return folder + QDir::separator();
}

QString framePath(const QString &mediaPath, const QString &stem, int frame)
{
    // The number is not padded: pirrow's frame 3 is pirrow3.bmp.
    return mediaPath + stem + QString::number(frame) + QStringLiteral(".bmp");
}

QString restPicturePath(const QString &mediaPath, const QString &stem)
{
    for (const Character &character : characters) {
        if (stem == QLatin1String(character.stem))
            return framePath(mediaPath, stem, restFrame(character));
    }
    // An unknown stem has no last frame to name.
    return QString();
}

QString soundPath(const QString &mediaPath, const QString &stem)
{
    return mediaPath + stem + QStringLiteral(".wav");
}

}
