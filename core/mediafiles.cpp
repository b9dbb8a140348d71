#include "core/mediafiles.h"

#include "core/mod_media.h"

#include <QDir>

namespace mod_media {

QString stemOf(qint16 character)
{
    switch (character) {
    case pirrow:
        return QStringLiteral("pirrow");
    case lundek:
        return QStringLiteral("lundek");
    default:
        return QString();
    }
}

int frameCount(qint16 character)
{
    switch (character) {
    case pirrow:
        return 4;
    case lundek:
        return 13;
    default:
        return 0;
    }
}

QString restPictureName(qint16 character)
{
    return stemOf(character) + QString::number(frameCount(character) - 1)
           + QStringLiteral(".bmp");
}

QString mediaFolderIn(const QString &folder)
{
    return folder + QDir::separator() + QStringLiteral("media") + QDir::separator();
}

QString mediaFolderAt(const QString &folder)
{
    return folder + QDir::separator();
}

QString restPicturePath(const QString &mediapath, qint16 character)
{
    return mediapath + restPictureName(character);
}

QString framePath(const QString &mediapath, const QString &stem, int framenum)
{
    return mediapath + stem + QString::number(framenum) + QStringLiteral(".bmp");
}

QString soundPath(const QString &mediapath, const QString &charname)
{
    return mediapath + charname + QStringLiteral(".wav");
}

}
