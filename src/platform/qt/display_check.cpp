/*
 * Decides from the environment whether Qt will use X11, and if so opens one XCB connection to
 * learn whether the display answers and how large its default screen is.
 */
#include "platform/qt/display_check.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace ss {

static bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

static std::optional<Rect> ScreenRect(xcb_connection_t* connection, int number)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; screens.rem > 0 && number > 0; --number)
        xcb_screen_next(&screens);
    if (screens.rem <= 0)
        return std::nullopt;
    return Rect{0, 0, screens.data->width_in_pixels, screens.data->height_in_pixels};
}

DisplayProbe ProbeDisplay()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // An explicit platform other than xcb, or Wayland with none chosen, is left to Qt: the probe
    // comes back empty.
    if (platform && *platform && std::string(platform) != "xcb")
        return {};
    if (IsSet("WAYLAND_DISPLAY") && !platform)
        return {};
    if (!IsSet("DISPLAY"))
        return {"no display: DISPLAY is not set", std::nullopt};
    DisplayProbe probe;
    int number = 0;
    // xcb_connect gives a connection object even on failure, so it is checked for an error and
    // disconnected either way; number receives the default screen.
    xcb_connection_t* connection = xcb_connect(nullptr, &number);
    if (xcb_connection_has_error(connection))
        probe.MissingReason = std::string("cannot open display ") + std::getenv("DISPLAY");
    else
        probe.DefaultScreen = ScreenRect(connection, number);
    xcb_disconnect(connection);
    return probe;
}

}  // namespace ss
