/*
 * Times a new window's first drawing from the X server's own events. The constructor connects and
 * agrees on DAMAGE, and the connection is kept only if both succeed. begin() selects root window
 * events, empties the queue and starts a thread in run(), which picks the window, asks for damage
 * on it and stores the time in m_painted. end() joins that thread before reading the result.
 * begin() needs ok() to be true, since it uses the connection unchecked.
 */
#include "ServerWatch.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

namespace {

long long monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// The DAMAGE extension's requests, sent as they are on the wire (the build has no header of
// xcb's damage library): QueryVersion (minor 0) and Create (minor 1).
xcb_extension_t g_damage = {"DAMAGE", 0};

// Lengths count 4-byte units: 12 bytes here give 3, and the 16 bytes of DamageCreate give 4.
struct DamageQueryVersion {
    uint8_t major = 0, minor = 0;
    uint16_t length = 3;
    uint32_t clientMajor = 1, clientMinor = 1;
};

struct DamageCreate {
    uint8_t major = 0, minor = 1;
    uint16_t length = 4;
    uint32_t damage = 0, drawable = 0;
    uint8_t level = 3; // ReportNonEmpty: one event when the first drawing lands
    uint8_t pad[3] = {};
};

template <typename Request>
unsigned sendDamage(xcb_connection_t* c, Request& request, bool isVoid) {
    iovec parts[3];
    // xcb_send_request uses the two entries before the vector it is given, so the request sits in
    // the third and parts + 2 is passed.
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    const xcb_protocol_request_t header{1, &g_damage, request.minor, uint8_t(isVoid)};
    return xcb_send_request(c, 0, parts + 2, &header);
}

} // namespace

ServerWatch::ServerWatch() {
    int screenNo = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNo);
    // xcb_connect returns an object even on failure, which still has to be released.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNo && it.rem; ++i)
        xcb_screen_next(&it);
    m_root = it.data->root;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &g_damage);
    if (!damage || !damage->present) {
        xcb_disconnect(c);
        return;
    }
    m_damageEvent = damage->first_event;
    DamageQueryVersion version;
    std::free(xcb_wait_for_reply(c, sendDamage(c, version, false), nullptr));
    // Set last, so every early return leaves ok() false.
    m_connection = c;
}

ServerWatch::~ServerWatch() {
    // The thread uses the connection, so it is joined before the disconnect.
    end();
    if (m_connection)
        xcb_disconnect(m_connection);
}

void ServerWatch::begin(int width, int height) {
    end();
    m_stop = false;
    m_painted = 0;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    // A round trip: the mask is in force before the program starts; what the last run left
    // is dropped.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    while (xcb_generic_event_t* e = xcb_poll_for_event(m_connection))
        std::free(e);
    m_thread = std::thread([this, width, height] { run(width, height); });
}

long long ServerWatch::end() {
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    return m_painted;
}

void ServerWatch::run(int width, int height) {
    xcb_connection_t* c = m_connection;
    xcb_window_t window = 0;
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (!m_stop && !m_painted) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            // The top bit only marks events sent by another client, so it is masked off.
            const int type = e->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY && !window) {
                const auto* n = reinterpret_cast<xcb_create_notify_event_t*>(e);
                if (n->parent == m_root && n->width == width && n->height == height) {
                    window = n->window;
                    DamageCreate create;
                    create.damage = xcb_generate_id(c);
                    create.drawable = window;
                    sendDamage(c, create, true);
                    // The request would otherwise stay in xcb's output buffer, and no damage would
                    // be reported.
                    xcb_flush(c);
                }
            } else if (type == m_damageEvent && window && !m_painted) {
                // DamageNotify: its drawable follows the type, level and sequence.
                uint32_t drawable = 0;
                std::memcpy(&drawable, reinterpret_cast<const char*>(e) + 4, sizeof drawable);
                if (drawable == window)
                    m_painted = monotonicNs();
            }
            std::free(e);
        }
        // Waits at most 1 ms, so a stop set by end() is noticed even when no event comes.
        poll(&fd, 1, 1);
    }
}
