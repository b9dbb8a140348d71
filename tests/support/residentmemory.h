// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// How much of this process is in memory, from /proc/self/status; -1 where unknown.
namespace memory {

qint64 residentBytes();

// Sets the peak back to what is resident now, so that peakResidentBytes() tells
// the highest point from here on; false where the kernel does not allow it.
bool resetPeakResident();
qint64 peakResidentBytes();

}
