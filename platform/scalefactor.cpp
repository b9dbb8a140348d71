// SPDX-License-Identifier: MIT
#include "platform/scalefactor.h"

#include "platform/services.h"

#include <QByteArray>

#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

constexpr char variable[] = "QT_SCALE_FACTOR";
// No screen is more than 32767 pixels on a side (X11's limit on a window's place and
// size, and Windows' too), and the smallest window is more than 100 pixels on a side:
// past this factor, none fits.
constexpr double largestFactor = 32767.0 / 100;

}

std::optional<std::string> dropUnusableScaleFactor()
{
    const QByteArray value = qgetenv(variable);
    if (value.isEmpty())
        return std::nullopt;
    bool number = false;
    const double factor = value.trimmed().toDouble(&number);
    if (number && std::isfinite(factor) && factor > 0 && factor <= largestFactor)
        return std::nullopt;
    qunsetenv(variable);
    std::string line = applicationTitle;
    line += ": ignoring QT_SCALE_FACTOR=" + value.toStdString()
            + ", as windows cannot be scaled by it (a number above 0 and up to "
            + std::to_string(int(largestFactor)) + " is needed).\n";
    return line;
}

}
