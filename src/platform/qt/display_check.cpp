#include "platform/qt/display_check.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace ss {

static bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

std::string MissingDisplayReason()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform && std::string(platform) != "xcb")
        return {};
    if (IsSet("WAYLAND_DISPLAY") && !platform)
        return {};
    if (!IsSet("DISPLAY"))
        return "no display: DISPLAY is not set";
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return std::string("cannot open display ") + std::getenv("DISPLAY");
    return {};
}

} // namespace ss
