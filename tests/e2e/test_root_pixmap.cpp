// The background of a bare X session: the root window's pixmap and the properties that name it,
// read back from the X server, and what the screen shows.

#include "common/test_pictures.h"
#include "platform/desktop/root_pixmap_background.h"
#include "screen_shot.h"
#include "xvfb_server.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace ss::e2e {
namespace {

namespace fs = std::filesystem;

// Colours as 0xRRGGBB, the form NearColour and ScreenShot::Pixel compare.
constexpr uint32_t kRed = 0xE04020, kBlue = 0x2080E0;

// Reads one 32-bit PIXMAP-typed value of `property` on `root` and returns it, or 0 when the
// property is unset, of another type or not exactly 4 bytes long.
uint32_t PixmapNamedBy(xcb_connection_t* c, xcb_window_t root, const char* property)
{
    auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(property)), property), nullptr);
    auto* reply = xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_PIXMAP, 0, 1), nullptr);
    uint32_t id = 0;
    if (reply && xcb_get_property_value_length(reply) == 4)
        id = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
    std::free(reply);
    std::free(atom);
    return id;
}

// GetGeometry on a freed id answers with an error and a null reply, so a reply means the pixmap is
// still alive in the server.
bool PixmapExists(xcb_connection_t* c, uint32_t id)
{
    auto* reply = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    std::free(reply);
    return reply != nullptr;
}

TEST(RootPixmap, ThePictureIsTheRootsBackgroundNamedForOtherProgramsAndTheOldOneIsFreed)
{
    if (!HaveXTools())
        GTEST_SKIP() << "Xvfb or ImageMagick's import is missing";
    XvfbServer server(320, 240);
    ASSERT_TRUE(server.Started());
    const fs::path dir = fs::path(server.RuntimeDir());
    const fs::path file = dir / "Screen Saver Wallpaper.bmp";
    // Red on the left, blue on the right.
    std::ofstream(file, std::ios::binary) << test::Bmp(40, 30, [](int x, int) { return x < 20 ? kRed : kBlue; });

    RootPixmapBackground background(server.Display());
    // A separate connection reads the root's properties as another program would, after the
    // background's own requests.
    xcb_connection_t* c = xcb_connect(server.Display().c_str(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

    ASSERT_EQ(background.Set(file, WallpaperPlacement::Centred), "");
    // The pixmap is named under both property names, and they must agree.
    const uint32_t first = PixmapNamedBy(c, root, "_XROOTPMAP_ID");
    EXPECT_NE(first, 0u);
    EXPECT_EQ(PixmapNamedBy(c, root, "ESETROOT_PMAP_ID"), first);
    EXPECT_TRUE(PixmapExists(c, first)) << "the pixmap went with the connection that made it";
    std::optional<ScreenShot> shot = TakeScreenShot(server.Screen(0), (dir / "shot.ppm").string());
    ASSERT_TRUE(shot);
    // The 40x30 picture centred on 320x240 covers x 140..179 and y 105..134, its colour changing
    // at x 160: 145 lies in the red half, 175 in the blue one, and (10, 10) lies outside the
    // picture.
    EXPECT_TRUE(NearColour(shot->Pixel(145, 120), kRed)) << std::hex << shot->Pixel(145, 120);
    EXPECT_TRUE(NearColour(shot->Pixel(175, 120), kBlue)) << std::hex << shot->Pixel(175, 120);
    EXPECT_TRUE(NearColour(shot->Pixel(10, 10), 0x000000)) << "centred on black";

    // Stretched scales it by 8 to cover the screen, so red runs up to x 160 and (10, 10) becomes
    // red.
    ASSERT_EQ(background.Set(file, WallpaperPlacement::Stretched), "");
    const uint32_t second = PixmapNamedBy(c, root, "_XROOTPMAP_ID");
    EXPECT_NE(second, first);
    // Setting a new picture must free the pixmap that the properties named before.
    EXPECT_FALSE(PixmapExists(c, first)) << "the earlier picture stays in the server's memory";
    shot = TakeScreenShot(server.Screen(0), (dir / "shot.ppm").string());
    ASSERT_TRUE(shot);
    EXPECT_TRUE(NearColour(shot->Pixel(10, 10), kRed)) << std::hex << shot->Pixel(10, 10);
    EXPECT_TRUE(NearColour(shot->Pixel(310, 230), kBlue)) << std::hex << shot->Pixel(310, 230);
    xcb_disconnect(c);

    // Set reports failure as a non-empty message: here for a file that does not exist and for a
    // display that cannot be opened.
    EXPECT_NE(background.Set(dir / "missing.bmp", WallpaperPlacement::Centred), "");
    EXPECT_NE(RootPixmapBackground(":9999").Set(file, WallpaperPlacement::Centred), "");
}

}  // namespace
}  // namespace ss::e2e
