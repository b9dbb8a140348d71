// SPDX-License-Identifier: MIT
#include "residentmemory.h"

#include <QByteArray>
#include <QFile>

namespace memory {
namespace {

qint64 statusKilobytes(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // Only the end of the file gives an empty line, as a blank one still holds its newline.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        // The colon keeps a longer field name with the same beginning from matching. "VmRSS:
        // 5120 kB" is cut to "5120 kB", and its first word gives 5120.
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

qint64 statusBytes(const QByteArray &field)
{
    const qint64 kilobytes = statusKilobytes(field);
    // Passes -1 on unscaled, so that callers can still tell unknown.
    return kilobytes < 0 ? -1 : kilobytes * 1024;
}

}

qint64 residentBytes()
{
    return statusBytes("VmRSS");
}

bool resetPeakResident()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

qint64 peakResidentBytes()
{
    // The kernel's high-water mark of the resident size.
    return statusBytes("VmHWM");
}

}
