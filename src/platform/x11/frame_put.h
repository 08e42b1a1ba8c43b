#pragma once
// A frame drawn into a window straight over the X connection, around Qt's backing store. Qt's
// first paint of a window fills a new shared-memory image, which the X server then reads page by
// page for the first time: on some machines that takes longer than everything else before the
// first picture. A plain image request from our own frame reaches the screen at once.

#include "core/bitmap32.h"
#include "core/geometry.h"

#include <xcb/xcb.h>

namespace ss {

// Whether the server takes images through shared memory, as Qt's paints then reach it.
bool ServerSharesMemory(xcb_connection_t* connection);

// Puts the part `area` of frame at the same place of `window`. False, with nothing drawn, when
// the window's pixels are laid out otherwise or it is gone.
bool PutFrame(xcb_connection_t* connection, xcb_window_t window, const Bitmap32& frame, const Rect& area);

}  // namespace ss
