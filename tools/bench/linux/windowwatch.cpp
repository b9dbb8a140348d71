// SPDX-License-Identifier: MIT
#include "windowwatch.h"

#include "stats.h"

#include <xcb/damage.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <poll.h>

namespace bench {
namespace {

template<typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// XCB hands out replies and events as malloc'ed blocks that the caller must free. A null reply is
// fine here, as unique_ptr skips its deleter for null.
template<typename Reply>
Owned<Reply> own(Reply *reply)
{
    return Owned<Reply>(reply, &std::free);
}

}

WindowWatch::WindowWatch()
{
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_connection))
        fail(QStringLiteral("cannot reach the X server in DISPLAY"));
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_connection, &xcb_damage_id);
    if (!damage || !damage->present)
        fail(QStringLiteral("the X server has no DAMAGE extension"));
    // The server assigns extension event codes at run time, so the code has to be computed from
    // its base for this connection.
    m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
    // DAMAGE wants its version negotiated before other requests. The answer itself is not used,
    // only waited for and freed.
    own(xcb_damage_query_version_reply(m_connection,
                                       xcb_damage_query_version(m_connection, 1, 1), nullptr));

    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    // xcb_connect stored the screen that DISPLAY names: ":0.1" takes one step to the second root.
    for (int skip = 0; skip < screenNumber; ++skip)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
    const char netWmName[] = "_NET_WM_NAME";
    // The 0 has the server create the atom if no client has used it yet; the length leaves out the
    // terminating zero.
    const auto atom = own(xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, sizeof netWmName - 1, netWmName), nullptr));
    m_netWmName = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so that the server listens before the program can map anything.
    if (own(xcb_request_check(m_connection,
                              xcb_change_window_attributes_checked(m_connection, m_root,
                                                                   XCB_CW_EVENT_MASK, &events))))
        fail(QStringLiteral("cannot follow the root window"));
}

WindowWatch::~WindowWatch()
{
    xcb_disconnect(m_connection);
}

WindowWatch::Seen WindowWatch::next(double deadline)
{
    for (;;) {
        // Queued events are handled before the clock is looked at, so an event that has already
        // arrived is reported even after the deadline.
        auto event = own(xcb_poll_for_event(m_connection));
        if (!event) {
            if (xcb_connection_has_error(m_connection))
                fail(QStringLiteral("lost the X server"));
            const double left = deadline - nowMs();
            if (left <= 0)
                return Seen::TimedOut;
            // Sleeps until the server sends something or the time is up. Rounding up keeps a
            // remainder of 0.4 from becoming a zero timeout, which would spin. The result is
            // ignored because the loop checks both cases again.
            pollfd server{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            ::poll(&server, 1, int(std::ceil(left)));
            continue;
        }
        // The top bit only marks events sent by another client, so it is masked off before
        // comparing.
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            // Every new top-level window gets watched before anything can be drawn in it.
            const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event.get());
            if (created->parent == m_root)
                xcb_damage_create(m_connection, xcb_generate_id(m_connection), created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
            // Polling for events does not send buffered requests, so without the flush the damage
            // request could wait here while the window is already being drawn.
            xcb_flush(m_connection);
        } else if (type == XCB_MAP_NOTIFY && !m_window) {
            // Wine maps windows of its own, without names, before the program's.
            const xcb_window_t mapped = reinterpret_cast<xcb_map_notify_event_t *>(event.get())->window;
            if (!hasName(mapped))
                continue;
            // Set once and kept: later maps are ignored, and from here on only damage to this
            // window counts as Drawn.
            m_window = mapped;
            return Seen::Mapped;
        } else if (type == m_damageEvent && m_window
                   && reinterpret_cast<xcb_damage_notify_event_t *>(event.get())->drawable
                              == m_window) {
            return Seen::Drawn;
        }
    }
}

bool WindowWatch::hasName(xcb_window_t window)
{
    // Qt names a window without a title after the program, in _NET_WM_NAME only.
    for (const xcb_atom_t property : {xcb_atom_t(XCB_ATOM_WM_NAME), m_netWmName}) {
        // One four-byte unit is enough to tell whether there is any text. A failed request, such
        // as for a window already gone or for atom NONE, gives null and counts as no name.
        const auto name = own(xcb_get_property_reply(
                m_connection,
                xcb_get_property(m_connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1),
                nullptr));
        if (name && xcb_get_property_value_length(name.get()) > 0)
            return true;
    }
    return false;
}

QImage WindowWatch::grab()
{
    // Without a window, before next() has returned Mapped or after the window is destroyed, this
    // reply is null and the caller gets a null image.
    const auto geometry = own(xcb_get_geometry_reply(
            m_connection, xcb_get_geometry(m_connection, m_window), nullptr));
    if (!geometry)
        return {};
    const auto image = own(xcb_get_image_reply(
            m_connection,
            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, 0, 0,
                          geometry->width, geometry->height, ~0u),
            nullptr));
    // The size check needs four bytes a pixel with no row padding: 104 by 160 takes 66560 bytes. A
    // shorter reply is refused, as QImage would read past its end.
    const int width = geometry->width;
    const int height = geometry->height;
    // 24-bit true colour, four bytes a pixel in the server's order: Xvfb's, on x86.
    if (!image || image->depth < 24
        || xcb_get_image_data_length(image.get()) < 4 * width * height)
        return {};
    QImage pixels(xcb_get_image_data(image.get()), width, height, 4 * width,
                  QImage::Format_RGB32);
    // The QImage only borrows the reply's buffer, which is freed on return, so the pixels must be
    // copied out first.
    return pixels.copy();
}

}
