/*
 * Scans the process status text for its resident set line.
 */
#include "residentmemory.h"

#include <QByteArray>
#include <QFile>

qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // Blank lines keep their newline, so an empty read means end or error.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        // "VmRSS: 2048 kB" gives 2048 * 1024 = 2097152.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}
