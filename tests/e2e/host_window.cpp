/*
 * Creates and maps a plain top-level X window through XCB and owns its connection. Destroy removes
 * the window, and the destructor calls Destroy before disconnecting. Creation and destruction each
 * end with a round trip, so the server has handled them before the caller goes on.
 */
#include "host_window.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace ss::e2e {

HostWindow::HostWindow(const std::string& display, int x, int y, int width, int height)
{
    connection_ = xcb_connect(display.c_str(), nullptr);
    // On a failed connection id_ stays 0, so Created() reports false.
    if (xcb_connection_has_error(connection_))
        return;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const uint32_t id = xcb_generate_id(connection_);
    // Override-redirect: no window manager would place it anyway, and none should.
    const uint32_t values[] = {screen->white_pixel, 1};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, id, screen->root, int16_t(x), int16_t(y), uint16_t(width),
                      uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(connection_, id);
    // A round trip: the window exists once the server has answered.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    id_ = id;
}

HostWindow::~HostWindow()
{
    Destroy();
    xcb_disconnect(connection_);
}

void HostWindow::Destroy()
{
    // Nothing to do if the window was never created or is already destroyed.
    if (!id_)
        return;
    xcb_destroy_window(connection_, id_);
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    id_ = 0;
}

}  // namespace ss::e2e
