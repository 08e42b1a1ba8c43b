/*
 * Checks the server's setup for a little-endian 24-bit depth stored in 32-bit words, and for a
 * visual with masks 0xFF0000, 0xFF00 and 0xFF, so that a frame's words pass through unchanged.
 */
#include "platform/x11/pixel_layout.h"

namespace ss {

bool SpeaksOurPixels(const xcb_setup_t* setup, uint8_t depth, xcb_visualid_t visual)
{
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || depth != 24)
        return false;
    bool thirtyTwoBits = false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats))
        if (formats.data->depth == depth)
            thirtyTwoBits = formats.data->bits_per_pixel == 32;
    if (!thirtyTwoBits)
        return false;
    // The visual is searched under every screen and depth; a visual that is never found gives
    // false.
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens))
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem; xcb_depth_next(&depths))
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals))
                if (visuals.data->visual_id == visual)
                    return visuals.data->red_mask == 0xFF0000 && visuals.data->green_mask == 0xFF00 &&
                           visuals.data->blue_mask == 0xFF;
    return false;
}

}  // namespace ss
