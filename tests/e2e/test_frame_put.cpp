// Frames put straight into a window over the X connection, read back from the X server.

#include "platform/x11/frame_put.h"
#include "xvfb_server.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace ss::e2e {
namespace {

constexpr int kWidth = 320, kHeight = 200;

// A different colour at every pixel, in each of a few patterns; the alpha byte is noise the
// server must drop.
Bitmap32 Pattern(int width, int height, uint32_t seed)
{
    Bitmap32 b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.SetPixel(x, y, (uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u ^ seed) | 0x5A000000u);
    return b;
}

std::vector<uint32_t> WindowPixels(xcb_connection_t* c, xcb_window_t window)
{
    auto* reply = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, kWidth, kHeight, ~0u), nullptr);
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    if (reply && xcb_get_image_data_length(reply) == int(pixels.size() * 4))
        std::memcpy(pixels.data(), xcb_get_image_data(reply), pixels.size() * 4);
    std::free(reply);
    for (uint32_t& p : pixels)
        p &= 0xFFFFFF;
    return pixels;
}

// Whole frames go in several requests, parts of rows one row at a time, and nothing lands
// outside the part asked for or beyond a frame smaller than the window.
TEST(FramePut, PutsExactlyThePartAskedForOfTheFrame)
{
    if (!OnPath("Xvfb"))
        GTEST_SKIP() << "Xvfb is missing";
    XvfbServer server(kWidth, kHeight);
    ASSERT_TRUE(server.Started());
    xcb_connection_t* c = xcb_connect(server.Display().c_str(), nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t overrideRedirect = 1;
    xcb_create_window(c, screen->root_depth, window, screen->root, 0, 0, kWidth, kHeight, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
    xcb_map_window(c, window);

    const Bitmap32 first = Pattern(kWidth, kHeight, 1);
    ASSERT_TRUE(PutFrame(c, window, first, first.BoundsRect()));
    std::vector<uint32_t> expected(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            expected[size_t(y) * kWidth + x] = first.Pixel(x, y) & 0xFFFFFF;
    EXPECT_EQ(WindowPixels(c, window), expected);

    const Bitmap32 second = Pattern(kWidth, kHeight, 2);
    const Rect part = MakeRect(30, 40, 70, 50);
    ASSERT_TRUE(PutFrame(c, window, second, part));
    for (int y = part.Top; y < part.Bottom; ++y)
        for (int x = part.Left; x < part.Right; ++x)
            expected[size_t(y) * kWidth + x] = second.Pixel(x, y) & 0xFFFFFF;
    EXPECT_EQ(WindowPixels(c, window), expected);

    const Bitmap32 small = Pattern(100, 60, 3);
    ASSERT_TRUE(PutFrame(c, window, small, MakeRect(-10, -10, kWidth + 20, kHeight + 20)));
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            expected[size_t(y) * kWidth + x] = small.Pixel(x, y) & 0xFFFFFF;
    EXPECT_EQ(WindowPixels(c, window), expected);

    xcb_destroy_window(c, window);
    EXPECT_FALSE(PutFrame(c, window, first, first.BoundsRect())) << "the window is gone";
    xcb_disconnect(c);
}

}  // namespace
}  // namespace ss::e2e
