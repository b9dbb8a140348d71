#include "files.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/stat.h>

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

int openFileCount()
{
    return int(QDir(QStringLiteral("/proc/self/fd"))
                   .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                   .size());
}

QList<OddFile> oddFiles()
{
    return {
        {"missing", [](const QString &) { return true; }},
        {"folder", [](const QString &path) { return QDir().mkdir(path); }},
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
    };
}
