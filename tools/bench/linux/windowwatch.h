// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include <xcb/xcb.h>

namespace bench {

// Follows, through the X server, the first top-level window mapped after it was
// made, and every drawing into that window, as the server sees them.
class WindowWatch
{
public:
    enum class Seen { Mapped, Drawn, TimedOut };

    WindowWatch();
    ~WindowWatch();
    WindowWatch(const WindowWatch &) = delete;
    WindowWatch &operator=(const WindowWatch &) = delete;

    // Waits for the window to be mapped or drawn into, until deadline on the steady clock.
    Seen next(double deadline);
    // The window's pixels as they are now.
    QImage grab();

private:
    bool hasName(xcb_window_t window);

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_window_t m_window = 0;
    xcb_atom_t m_netWmName = 0;
    uint8_t m_damageEvent = 0;
};

}
