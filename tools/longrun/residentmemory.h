#pragma once

#include <QtGlobal>

// This process's resident set now, in bytes, from /proc/self/status; -1 if unknown.
qint64 residentBytes();
