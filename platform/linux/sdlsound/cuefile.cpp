// SPDX-License-Identifier: MIT
#include "platform/linux/sdlsound/cuefile.h"

#include "files/regularfile.h"

#include <QString>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

CueFile openCueFile(const QString &path)
{
    CueFile cue;
    const int fd = files::openRegularFile(path);
    if (fd < 0)
        return cue;
    struct stat info {};
    if (::fstat(fd, &info) == 0) {
        cue.size = info.st_size;
        // pread leaves the descriptor's offset alone, so the stream made below still starts at the
        // first byte.
        const auto readAt = [fd](char *into, qint64 count, qint64 at) {
            return ::pread(fd, into, size_t(count), off_t(at)) == count;
        };
        if (const auto layout = files::wavLayout(readAt, cue.size)) {
            cue.layout = *layout;
            cue.file = ::fdopen(fd, "rb");
        }
    }
    // Once fdopen succeeds, the descriptor belongs to the stream; after any earlier failure it is
    // still ours to close.
    if (!cue.file)
        ::close(fd);
    return cue;
}

}
