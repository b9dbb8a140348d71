#include "platform/loadpicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Far above any picture a toy shows; keeps a hostile header from claiming gigabytes.
constexpr qint64 maxFileBytes = 64 * 1024 * 1024;
constexpr int maxDecodedMegabytes = 32;

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

QByteArray readRegularFile(const QString &path)
{
    // O_NONBLOCK so that a FIFO bearing a frame's name cannot stall the UI
    // thread in open(); fstat then rejects it, and devices, before any read.
    const FileDescriptor file(::open(QFile::encodeName(path).constData(),
                                     O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        throw LoadError("cannot open " + path.toStdString());

    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        throw LoadError("not a regular file: " + path.toStdString());
    if (info.st_size > maxFileBytes)
        throw LoadError("file too large: " + path.toStdString());

    QByteArray bytes;
    bytes.resize(qsizetype(info.st_size));
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(file.get(), bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

}

QPixmap loadPicture(const QString &path)
{
    QByteArray bytes = readRegularFile(path);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);

    QImageReader reader(&buffer);
    reader.setAllocationLimit(maxDecodedMegabytes);
    const QImage image = reader.read();
    if (image.isNull())
        throw LoadError("no picture in " + path.toStdString() + ": "
                        + reader.errorString().toStdString());
    return QPixmap::fromImage(image);
}

}
