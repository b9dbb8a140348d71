// SPDX-License-Identifier: MIT
#pragma once

namespace platform {

// Mirrors what Qt's accessibility interfaces say of the windows into the page,
// as elements with ARIA roles, names and states over the canvas, which is all a
// screen reader finds of them otherwise; pressing such an element does the
// control's own action.
void mirrorAccessibleTree();

}
