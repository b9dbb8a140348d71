// SPDX-License-Identifier: MIT
#pragma once

#include "core/characters.h"

#include <QString>

// The names of the media files and how their paths are made. A media path is a
// folder ending in a separator; every file path is plain concatenation onto it:
// nothing is added, removed or normalised, so a folder that already ends in a
// separator yields a doubled one, used as it comes.
namespace mod_media {

// The media path where the program first looks: the folder named media in the
// folder that holds the program.
QString programMediaPath(const QString &programFolder);
// The media path of a folder the user chose.
QString chosenMediaPath(const QString &folder);

// A character's files, by its stem: frame number frame, the rest picture (its
// last frame) and the sound cue.
QString framePath(const QString &mediaPath, const QString &stem, int frame);
QString restPicturePath(const QString &mediaPath, const QString &stem);
QString soundPath(const QString &mediaPath, const QString &stem);

}
