// SPDX-License-Identifier: MIT
#pragma once

namespace platform {

// Makes the windows look as on a desktop, where Qt on the web does otherwise.
void keepDesktopLook();

}
