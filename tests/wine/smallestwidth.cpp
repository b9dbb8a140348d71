// SPDX-License-Identifier: MIT
// Prints the narrowest client area that Windows leaves a sizable window with a
// caption: its smallest tracking width less the frame. Wine measures that width
// on the caption's font, so it follows the fonts Wine substitutes for it.
#include <windows.h>

#include <cstdio>

int main()
{
    RECT frame{0, 0, 0, 0};
    if (!AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0)) {
        std::fprintf(stderr, "AdjustWindowRectEx failed: %lu\n", GetLastError());
        return 1;
    }
    std::printf("%ld\n", GetSystemMetrics(SM_CXMINTRACK) - (frame.right - frame.left));
    return 0;
}
