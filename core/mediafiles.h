#pragma once

#include <QString>

// The names of the media files and how their paths are made. Every path is
// plain concatenation: nothing is added, removed or normalised, so a folder
// that already ends in a separator yields a doubled one, used as it comes.
namespace mod_media {

// "pirrow" for 1, "lundek" for 2, empty for anything else.
QString stemOf(qint16 character);
// 4 for Pirrow, 13 for Lundek, 0 for anything else.
int frameCount(qint16 character);
// The character's last frame, which is also the picture it shows at rest.
QString restPictureName(qint16 character);

// Where the media are first looked for: the folder named media in folder.
QString mediaFolderIn(const QString &folder);
// A folder the user chose, as a media path.
QString mediaFolderAt(const QString &folder);

QString restPicturePath(const QString &mediapath, qint16 character);
QString framePath(const QString &mediapath, const QString &stem, int framenum);
QString soundPath(const QString &mediapath, const QString &charname);

}
