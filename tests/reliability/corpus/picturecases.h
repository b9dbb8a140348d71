// SPDX-License-Identifier: MIT
#pragma once

#include "files.h"

#include <QImage>
#include <QList>

namespace corpus {

struct PictureCase
{
    const char *name;
    MakeFile make;
    // The pixels a correct reader shows, in RGB32, or in ARGB32 for a picture that
    // has transparent parts; null for what is no picture.
    QImage expected;
    // Only the file's permission bits keep it from being read, and root ignores those.
    bool unreadable = false;
    // The bits of each channel that the file holds: readers may widen five bits to
    // eight by shifting or by repeating them, and either is right.
    int channelBits = 8;
};

// Broken and hostile pictures, odd files in a picture's place, and well-formed
// pictures in every layout a BMP may have.
QList<PictureCase> pictureCases();

}
