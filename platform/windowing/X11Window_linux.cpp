#include "X11Window.h"
#include "DesktopLog.h"
#include <QApplication>
#include <QHash>
#include <QWidget>
#include <xcb/xcb.h>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
xcb_connection_t *connection()
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t nativeWindow(QWidget *window)
{
    if (!connection() || !window || !window->internalWinId())
        return XCB_WINDOW_NONE;
    return static_cast<xcb_window_t>(window->internalWinId());
}

// Waits for the X server's answer to a request made with a _checked call,
// and says what failed when it refused it.
void check(xcb_connection_t *c, xcb_void_cookie_t cookie, const char *what)
{
    if (xcb_generic_error_t *error = xcb_request_check(c, cookie)) {
        qCWarning(lcDesktop) << "The X server refused" << what << "- error" << error->error_code
                             << "on resource" << Qt::hex << error->resource_id;
        std::free(error);
    }
}

// A reply that did not come says why. These are asked for while the program
// waits for the window manager, several times a second: debug, not warning.
template <class Reply>
Reply *answered(Reply *reply, xcb_generic_error_t *error, const char *what)
{
    if (error) {
        qCDebug(lcDesktop) << "The X server could not answer" << what << "- error" << error->error_code
                           << "on resource" << Qt::hex << error->resource_id;
        std::free(error);
    }
    return reply;
}

// Interned once per connection: each asks the X server and waits for it.
xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    static xcb_connection_t *cachedFor = nullptr;
    static QHash<QByteArray, xcb_atom_t> cache;
    if (cachedFor != c) {
        cache.clear();
        cachedFor = c;
    }
    if (const auto hit = cache.constFind(QByteArray(name)); hit != cache.constEnd())
        return *hit;
    const auto cookie = xcb_intern_atom(c, false, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_generic_error_t *error = nullptr;
    xcb_intern_atom_reply_t *reply = answered(xcb_intern_atom_reply(c, cookie, &error), error, name);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    if (a != XCB_ATOM_NONE)
        cache.insert(QByteArray(name), a);
    return a;
}

// WM_HINTS as ICCCM lays it out: nine 32-bit fields, flags first.
constexpr uint32_t urgencyFlag = 1u << 8;
using WmHints = std::array<uint32_t, 9>;

WmHints readHints(xcb_connection_t *c, xcb_window_t w)
{
    WmHints hints{};
    const auto cookie = xcb_get_property(c, false, w, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9);
    xcb_generic_error_t *error = nullptr;
    if (xcb_get_property_reply_t *reply = answered(xcb_get_property_reply(c, cookie, &error), error, "WM_HINTS")) {
        const int bytes = xcb_get_property_value_length(reply);
        std::memcpy(hints.data(), xcb_get_property_value(reply),
                    std::min<size_t>(static_cast<size_t>(bytes), sizeof hints));
        std::free(reply);
    }
    return hints;
}
}

bool X11Window::isX11()
{
    return connection() != nullptr;
}

void X11Window::setText(QWidget *window, const char *property, const QByteArray &value)
{
    const xcb_window_t w = nativeWindow(window);
    if (!w)
        return;
    xcb_connection_t *c = connection();
    check(c,
          xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, w, atom(c, property), atom(c, "UTF8_STRING"), 8,
                                      static_cast<uint32_t>(value.size()), value.constData()),
          property);
}

void X11Window::setUrgent(QWidget *window, bool urgent)
{
    const xcb_window_t w = nativeWindow(window);
    if (!w)
        return;
    xcb_connection_t *c = connection();
    WmHints hints = readHints(c, w);
    const uint32_t flags = urgent ? hints[0] | urgencyFlag : hints[0] & ~urgencyFlag;
    if (flags == hints[0])
        return;
    hints[0] = flags;
    check(c,
          xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                                      static_cast<uint32_t>(hints.size()), hints.data()),
          "the urgency hint (WM_HINTS)");
}

void X11Window::clearDemandsAttention(QWidget *window)
{
    const xcb_window_t w = nativeWindow(window);
    if (!w)
        return;
    xcb_connection_t *c = connection();
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = w;
    event.type = atom(c, "_NET_WM_STATE");
    event.data.data32[0] = 0; // _NET_WM_STATE_REMOVE
    event.data.data32[1] = atom(c, "_NET_WM_STATE_DEMANDS_ATTENTION");
    event.data.data32[3] = 1; // from an application
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    check(c,
          xcb_send_event_checked(c, false, root,
                                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                                 reinterpret_cast<const char *>(&event)),
          "the removal of _NET_WM_STATE_DEMANDS_ATTENTION");
}

bool X11Window::programIsActive()
{
    xcb_connection_t *c = connection();
    if (!c)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const auto cookie = xcb_get_property(c, false, root, atom(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1);
    xcb_generic_error_t *error = nullptr;
    xcb_get_property_reply_t *reply = answered(xcb_get_property_reply(c, cookie, &error), error, "_NET_ACTIVE_WINDOW");
    xcb_window_t active = XCB_WINDOW_NONE;
    if (reply && xcb_get_property_value_length(reply) == 4)
        active = *static_cast<const xcb_window_t *>(xcb_get_property_value(reply));
    std::free(reply);
    if (!active)
        return false;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->internalWinId() == active)
            return true;
    return false;
}

std::optional<QMarginsF> X11Window::frameExtents(QWidget *window)
{
    const xcb_window_t w = nativeWindow(window);
    if (!w)
        return std::nullopt;
    xcb_connection_t *c = connection();
    const auto cookie = xcb_get_property(c, false, w, atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4);
    xcb_generic_error_t *error = nullptr;
    xcb_get_property_reply_t *reply = answered(xcb_get_property_reply(c, cookie, &error), error, "_NET_FRAME_EXTENTS");
    if (!reply)
        return std::nullopt;
    std::optional<QMarginsF> margins;
    if (xcb_get_property_value_length(reply) == 16) {
        const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(reply));
        // left, right, top, bottom
        margins = toQtPixels(QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3])), window->devicePixelRatio());
    }
    std::free(reply);
    return margins;
}

std::optional<QRectF> X11Window::clientGeometry(QWidget *window)
{
    const xcb_window_t w = nativeWindow(window);
    if (!w)
        return std::nullopt;
    xcb_connection_t *c = connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const auto geometryCookie = xcb_get_geometry(c, w);
    const auto placeCookie = xcb_translate_coordinates(c, w, root, 0, 0);
    xcb_generic_error_t *error = nullptr;
    xcb_get_geometry_reply_t *size = answered(xcb_get_geometry_reply(c, geometryCookie, &error), error,
                                              "the window's geometry");
    xcb_translate_coordinates_reply_t *place = answered(
        xcb_translate_coordinates_reply(c, placeCookie, &error), error, "the window's place on the screen");
    std::optional<QRectF> rect;
    if (size && place) {
        const qreal ratio = window->devicePixelRatio();
        rect = QRectF(place->dst_x / ratio, place->dst_y / ratio, size->width / ratio, size->height / ratio);
    }
    std::free(size);
    std::free(place);
    return rect;
}

QMarginsF X11Window::toQtPixels(const QMargins &screen, qreal devicePixelRatio)
{
    return QMarginsF(screen) / devicePixelRatio;
}

bool X11Window::isViewable(QWidget *window)
{
    const xcb_window_t w = nativeWindow(window);
    if (!w)
        return false;
    xcb_connection_t *c = connection();
    xcb_generic_error_t *error = nullptr;
    xcb_get_window_attributes_reply_t *reply = answered(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), &error), error, "the window's map state");
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}
