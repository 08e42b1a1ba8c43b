#pragma once
// Whether the X server's pixels are laid out as ours, so that our frames go to it and its screen
// comes from it without conversion.

#include <xcb/xcb.h>

namespace ss {

// True when drawables of `depth` with `visual` hold 0x..RRGGBB words in our byte order.
bool SpeaksOurPixels(const xcb_setup_t* setup, uint8_t depth, xcb_visualid_t visual);

}  // namespace ss
