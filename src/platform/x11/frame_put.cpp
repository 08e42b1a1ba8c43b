/*
 * Draws a frame into an X window with plain image requests, after checking that the window still
 * exists and that its depth and visual hold pixels in the frame's layout. The part drawn is the
 * requested area clipped to the frame and to the window's current size. Rows that span the frame's
 * full width are batched into requests of about 128 KB; narrower parts are sent one row per
 * request.
 */
#include "platform/x11/frame_put.h"

#include "platform/x11/pixel_layout.h"

#include <xcb/shm.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace ss {

namespace {

// Requests of this size keep the server's buffer for them small, and are allowed even where the
// server takes no big requests.
constexpr size_t kRequestBytes = 128 << 10;

// Owns an xcb reply, which the caller must release with free.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

}  // namespace

bool ServerSharesMemory(xcb_connection_t* connection)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_shm_id);
    return extension && extension->present;
}

bool PutFrame(xcb_connection_t* connection, xcb_window_t window, const Bitmap32& frame, const Rect& area)
{
    // Both requests are sent before either reply is awaited, so the two round trips overlap.
    const xcb_get_window_attributes_cookie_t attributesAsked = xcb_get_window_attributes(connection, window);
    const xcb_get_geometry_cookie_t geometryAsked = xcb_get_geometry(connection, window);
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, attributesAsked, nullptr), &std::free);
    const Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(connection, geometryAsked, nullptr),
                                                   &std::free);
    // A null reply means the window is gone or the request failed; in either case nothing is
    // drawn.
    if (!attributes || !geometry || !SpeaksOurPixels(xcb_get_setup(connection), geometry->depth, attributes->visual))
        return false;

    const Rect part = Intersect(area, Intersect(frame.BoundsRect(), MakeRect(0, 0, geometry->width, geometry->height)));
    if (part.IsEmpty())
        return true;
    // Rows as wide as the frame lie one after the other: several go in one request.
    const size_t rowBytes = size_t(part.Width()) * sizeof(Color32);
    // Only full-width rows lie back to back in memory. Example: a 1920-pixel part has 7680-byte
    // rows, and 131072 / 7680 gives 17 rows per request. A row wider than 128 KB still goes alone.
    const int rowsPerRequest = part.Width() == frame.Width() ? int(std::max<size_t>(1, kRequestBytes / rowBytes)) : 1;
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, window, 0, nullptr);
    for (int y = part.Top; y < part.Bottom; y += rowsPerRequest) {
        // The last request takes whatever rows remain.
        const int rows = std::min(rowsPerRequest, part.Bottom - y);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, uint16_t(part.Width()), uint16_t(rows),
                      int16_t(part.Left), int16_t(y), 0, geometry->depth, uint32_t(rowBytes * size_t(rows)),
                      reinterpret_cast<const uint8_t*>(frame.ScanLine(y) + part.Left));
    }
    xcb_free_gc(connection, gc);
    // Flushing sends the requests now instead of leaving them queued in the connection.
    xcb_flush(connection);
    return true;
}

}  // namespace ss
