/*
 * Reaches the X server through Qt's own connection to find the default screen's root window and to
 * ask a window's size. Each lookup gives none when Qt runs without X11, and the size query also
 * gives none when the server answers with an error instead of a reply.
 */
#include "platform/qt/native_window.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace ss {

xcb_connection_t* X11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

std::optional<uint64_t> RootWindowId()
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return std::nullopt;
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    if (!screens.rem)
        return std::nullopt;
    return screens.data->root;
}

std::optional<QRect> NativeWindowRect(uint64_t id)
{
    xcb_connection_t* connection = X11Connection();
    // X window ids fit in 32 bits and 0 names no window, so such ids are refused without asking
    // the server.
    if (!connection || id == 0 || id > UINT32_MAX)
        return std::nullopt;
    xcb_generic_error_t* error = nullptr;
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xcb_drawable_t(id)), &error);
    std::free(error);
    if (!reply)
        return std::nullopt;
    const QRect rect(0, 0, reply->width, reply->height);
    std::free(reply);
    return rect;
}

}  // namespace ss
