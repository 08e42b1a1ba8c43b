#pragma once
// Windows of other programs we draw into: the xscreensaver window (or the root window) and the
// preview host's window. X11 only; elsewhere none is found.

#include <QRect>

#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace ss {

// Qt's connection to the X server; none without X11.
xcb_connection_t* X11Connection();

// The root window of the default X screen; none without X11.
std::optional<uint64_t> RootWindowId();

// The window's size (at 0, 0), or none when no such window exists.
std::optional<QRect> NativeWindowRect(uint64_t id);

}  // namespace ss
