#include "platform/qt/desktop_grab.h"

#include "platform/qt/native_window.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace ss {

namespace {

// Whether the X server hands out pixels as 0x..RRGGBB words, the layout of our bitmaps.
bool RootSpeaksOurPixels(const xcb_setup_t* setup, const xcb_screen_t* screen)
{
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || screen->root_depth != 24)
        return false;
    bool thirtyTwoBits = false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats))
        if (formats.data->depth == 24)
            thirtyTwoBits = formats.data->bits_per_pixel == 32;
    if (!thirtyTwoBits)
        return false;
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem; xcb_depth_next(&depths))
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals))
            if (visuals.data->visual_id == screen->root_visual)
                return visuals.data->red_mask == 0xFF0000 && visuals.data->green_mask == 0xFF00 &&
                       visuals.data->blue_mask == 0xFF;
    return false;
}

// The area of the default root window read straight into the canvas: one copy, where Qt's
// screen grab goes through a pixmap and several conversions. False when the server's pixels
// or screens are laid out otherwise.
bool GrabRootArea(const QRect& area, Bitmap32& canvas)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return false;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    if (!screen || !RootSpeaksOurPixels(setup, screen))
        return false;
    if (area.left() < 0 || area.top() < 0 || area.right() >= screen->width_in_pixels ||
        area.bottom() >= screen->height_in_pixels)
        return false;
    const int w = std::min(area.width(), canvas.Width());
    const int h = std::min(area.height(), canvas.Height());
    if (w <= 0 || h <= 0)
        return true;
    const xcb_get_image_cookie_t cookie = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root,
                                                        int16_t(area.left()), int16_t(area.top()), uint16_t(w),
                                                        uint16_t(h), ~0u);
    const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
        xcb_get_image_reply(connection, cookie, nullptr), &std::free);
    if (!reply || xcb_get_image_data_length(reply.get()) < w * h * 4)
        return false;
    const uint8_t* rows = xcb_get_image_data(reply.get());
    for (int y = 0; y < h; ++y)
        std::memcpy(canvas.ScanLine(y), rows + size_t(y) * size_t(w) * 4, size_t(w) * 4);
    return true;
}

void GrabThroughQt(QScreen* screen, Bitmap32& canvas)
{
    const QImage shot = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    const int w = std::min(shot.width(), canvas.Width());
    const int h = std::min(shot.height(), canvas.Height());
    for (int y = 0; y < h; ++y)
        std::memcpy(canvas.ScanLine(y), shot.constScanLine(y), size_t(w) * 4);
}

} // namespace

void GrabScreen(QScreen* screen, Bitmap32& canvas)
{
    canvas.Clear(0xFF000000);
    if (!screen || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // Further X screens of a multi-screen display have roots of their own: Qt finds them.
    if (screen != QGuiApplication::primaryScreen() || !GrabRootArea(screen->geometry(), canvas))
        GrabThroughQt(screen, canvas);
    canvas.ForceAlpha(255);
}

} // namespace ss
