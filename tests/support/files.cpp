// SPDX-License-Identifier: MIT
#include "files.h"

#include <QDir>
#include <QFile>
#include <QString>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#endif

int openFileCount()
{
#ifdef Q_OS_WIN
    // Every handle, files or not: a leaked file shows as one more all the same.
    DWORD handles = 0;
    GetProcessHandleCount(GetCurrentProcess(), &handles);
    return int(handles);
#else
    return int(QDir(QStringLiteral("/proc/self/fd"))
                   .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                   .size());
#endif
}

QList<OddFile> oddFiles()
{
    QList<OddFile> odd = {
        {"missing", [](const QString &) { return true; }},
        {"folder", [](const QString &path) { return QDir().mkdir(path); }},
    };
#ifdef Q_OS_WIN
    // Windows has no FIFOs or devices in a folder, and its links need rights that a
    // user lacks; but a file that another program holds for itself does not open.
    odd.append({"held by another program", [](const QString &path) {
                    // Held until the test ends, as the other program would.
                    const HANDLE held = CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()),
                                                    GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
                    return held != INVALID_HANDLE_VALUE;
                }});
#else
    odd.append({
        {"FIFO",
         [](const QString &path) {
             return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
         }},
        {"link to /dev/zero",
         [](const QString &path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
        {"dangling link",
         [](const QString &path) { return QFile::link(path + QStringLiteral(".gone"), path); }},
        {"link loop",
         [](const QString &path) {
             const QString other = path + QStringLiteral(".other");
             return QFile::link(other, path) && QFile::link(path, other);
         }},
    });
#endif
    return odd;
}
