#pragma once

#include <stdexcept>

class QPixmap;
class QString;

namespace platform {

class LoadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads the picture from disk on every call, never from Qt's pixmap cache.
// Throws LoadError when path is not a regular file or holds no picture.
QPixmap loadPicture(const QString &path);

}
