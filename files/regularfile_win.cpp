// SPDX-License-Identifier: MIT
#include "files/regularfile.h"

#include "files/headfirst.h"

#include <QString>

#include <windows.h>

namespace files {
namespace {

const wchar_t *wide(const QString &path)
{
    return reinterpret_cast<const wchar_t *>(path.utf16());
}

// Whether path names a file on a disk, asked before anything is opened: opening a
// named pipe connects to its server, and opening a device may start it. Device names
// (\\.\, and old names such as NUL or COM1 in any folder) reach no disk; the file
// system's answer for the rest must be neither a folder nor a device.
bool namesDiskFile(const QString &path)
{
    wchar_t full[MAX_PATH + 1];
    const DWORD length = GetFullPathNameW(wide(path), MAX_PATH + 1, full, nullptr);
    const QString resolved
        = length > 0 && length <= MAX_PATH ? QString::fromWCharArray(full, int(length)) : path;
    // \\?\ reaches a disk only before a drive letter or UNC\.
    const QString afterPrefix = resolved.mid(4);
    if (resolved.startsWith(QLatin1String("\\\\.\\"))
        || (resolved.startsWith(QLatin1String("\\\\?\\")) && afterPrefix.mid(1, 2) != QLatin1String(":\\")
            && !afterPrefix.startsWith(QLatin1String("UNC\\"), Qt::CaseInsensitive)))
        return false;
    WIN32_FILE_ATTRIBUTE_DATA attributes {};
    return GetFileAttributesExW(wide(path), GetFileExInfoStandard, &attributes)
           && !(attributes.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

// A file swapped for a console, a serial port or a pipe between the look and the open
// opens like a file but may never answer a read. A folder does not open without
// FILE_FLAG_BACKUP_SEMANTICS.
bool isRegularFile(HANDLE file)
{
    FILE_STANDARD_INFO info {};
    return GetFileType(file) == FILE_TYPE_DISK
           && GetFileInformationByHandleEx(file, FileStandardInfo, &info, sizeof info)
           && !info.Directory;
}

}

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes,
                                          qsizetype headBytes, HeadCheck acceptHead)
{
    if (!namesDiskFile(path))
        return std::nullopt;
    // Wide characters, so that every name the user's folders may have opens.
    const HANDLE file = CreateFileW(wide(path), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::optional<QByteArray> content;
    LARGE_INTEGER size {};
    if (isRegularFile(file) && GetFileSizeEx(file, &size) && size.QuadPart <= maxBytes) {
        content = readHeadFirst(qsizetype(size.QuadPart), headBytes, acceptHead,
                                [file](char *into, qsizetype bytes) -> qsizetype {
                                    DWORD n = 0;
                                    return ReadFile(file, into, DWORD(bytes), &n, nullptr) ? qsizetype(n) : -1;
                                });
    }
    CloseHandle(file);
    return content;
}

}
