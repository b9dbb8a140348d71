// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

#include <functional>

namespace appearance {

// An icon that make() builds when something first draws it or asks for its sizes.
// Reading an icon's pictures can load every image format plugin Qt has, which an icon
// that is never drawn, or not before the first paint, should not cost.
QIcon deferredIcon(std::function<QIcon()> make);

}
