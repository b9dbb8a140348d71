#include "platform/regularfile.h"

#include <QString>

#include <windows.h>

namespace platform {
namespace {

// Disk files only: a console, a serial port or a pipe opens like a file but may
// never answer a read. A folder does not open without FILE_FLAG_BACKUP_SEMANTICS.
bool isRegularFile(HANDLE file)
{
    FILE_STANDARD_INFO info {};
    return GetFileType(file) == FILE_TYPE_DISK
           && GetFileInformationByHandleEx(file, FileStandardInfo, &info, sizeof info)
           && !info.Directory;
}

}

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes)
{
    // Wide characters, so that every name the user's folders may have opens.
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::optional<QByteArray> content;
    LARGE_INTEGER size {};
    if (isRegularFile(file) && GetFileSizeEx(file, &size) && size.QuadPart <= maxBytes) {
        QByteArray bytes(qsizetype(size.QuadPart), Qt::Uninitialized);
        qsizetype done = 0;
        while (done < bytes.size()) {
            DWORD n = 0;
            if (!ReadFile(file, bytes.data() + done, DWORD(bytes.size() - done), &n, nullptr) || n == 0)
                break;
            done += n;
        }
        bytes.truncate(done);
        content = std::move(bytes);
    }
    CloseHandle(file);
    return content;
}

}
