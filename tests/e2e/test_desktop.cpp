// The show and the desktop around it on a real X server: F2 makes the picture on screen the
// root window's background, and the exit banner comes after the show, centred, with a close
// glyph that opens nothing.

#include "show_fixture.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace ss::e2e {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr uint32_t kBlue = 0x2080E0;
constexpr uint32_t kRed = 0xE04020;
constexpr uint32_t kGreen = 0x30C050;

class DesktopTest : public ShowTest {
protected:
    // A stand-in for the desktop's opener on PATH: it writes down what it was asked to open.
    std::vector<std::string> WithOpener()
    {
        const fs::path bin = fs::path(scratch_) / "bin";
        fs::create_directories(bin);
        std::ofstream(bin / "xdg-open") << "#!/bin/sh\necho \"$@\" >> " << scratch_ << "/opened\n";
        fs::permissions(bin / "xdg-open", fs::perms::owner_all);
        return {"PATH=" + bin.string() + ":" + std::getenv("PATH")};
    }
    std::string Opened(std::chrono::milliseconds wait)
    {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (!fs::exists(scratch_ + "/opened") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(50ms);
        std::ifstream in(scratch_ + "/opened");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WaitForWindow(const std::string& name)
    {
        ASSERT_EQ(RunTool({"xdotool", "search", "--sync", "--onlyvisible", "--name", name}, server_->Environment()), 0)
            << name << " did not appear";
    }
};

void PaintRoot(const std::string& display, uint32_t rgb)
{
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_change_window_attributes(connection, root, XCB_CW_BACK_PIXEL, &rgb);
    xcb_clear_area(connection, 0, root, 0, 0, 0, 0);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}

uint32_t RootPixmap(const std::string& display)
{
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 13, "_XROOTPMAP_ID"), nullptr);
    auto* reply = xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_PIXMAP, 0, 1), nullptr);
    uint32_t id = 0;
    if (reply && xcb_get_property_value_length(reply) == 4)
        id = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
    std::free(reply);
    std::free(atom);
    xcb_disconnect(c);
    return id;
}

// A 400 x 300 banner: transparent on the left, blue on the right.
PackageContents BannerShow(const std::string& link)
{
    PackageContents show = ColourShow(320, 240, {kRed});
    std::vector<uint8_t> indices(400 * 300);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = i % 400 < 200 ? 1 : 0;
    show.ExitBanner = test::Gif(400, 300, {kBlue, 0x000000}, {{0, 0, 400, 300, indices, 1, 0, 0}}, false);
    show.ExitBannerExtension = ".GIF";
    show.Texts.ExitBannerLinkUrl = link;
    return show;
}

// A 400 x 300 picture on a 1920 x 1080 screen goes to (760, 390), its close
// glyph to (370, 8) inside it.
TEST_F(DesktopTest, TheExitBannerIsCentredAndItsCloseGlyphOpensNothing)
{
    StartServer(1, 1920, 1080);
    PaintRoot(server_->Display(), kGreen);
    WritePackage(BannerShow("https://example.org/thanks"));
    StartShow({"/s"}, WithOpener());
    WaitForWindow(kShowTitle);
    Key("Escape");
    WaitForWindow("Exit Banner");

    ASSERT_TRUE(WaitForScreen([](const ScreenShot& s) { return NearColour(s.Pixel(1000, 540), kBlue); }, 3s));
    const std::optional<ScreenShot> shot = TakeScreenShot(server_->Screen(0), scratch_ + "/shot.ppm");
    ASSERT_TRUE(shot);
    // The white face with its outline where the picture is transparent, the root around it.
    EXPECT_TRUE(NearColour(shot->Pixel(759, 540), kGreen));
    EXPECT_TRUE(NearColour(shot->Pixel(760, 540), 0x000000));
    EXPECT_TRUE(NearColour(shot->Pixel(761, 540), 0xFFFFFF));
    EXPECT_TRUE(NearColour(shot->Pixel(800, 389), kGreen));
    EXPECT_TRUE(NearColour(shot->Pixel(800, 390), 0x000000));
    EXPECT_TRUE(NearColour(shot->Pixel(800, 689), 0x000000));
    EXPECT_TRUE(NearColour(shot->Pixel(800, 690), kGreen));
    EXPECT_TRUE(NearColour(shot->Pixel(1159, 540), kBlue));
    EXPECT_TRUE(NearColour(shot->Pixel(1160, 540), kGreen));
    // The glyph's light face, over the picture, 21 x 21 at (1130, 398).
    EXPECT_FALSE(NearColour(shot->Pixel(1133, 401), kBlue, 40));
    EXPECT_TRUE(NearColour(shot->Pixel(1129, 401), kBlue));
    EXPECT_TRUE(NearColour(shot->Pixel(1151, 401), kBlue));

    MoveMouse(1140, 408);
    Click();
    EXPECT_EQ(show_->Wait(3s), 0);
    EXPECT_EQ(Opened(500ms), "") << "the close glyph opened the link";
}

TEST_F(DesktopTest, AClickOnTheBannerOpensItsLinkOnce)
{
    StartServer(1, 1920, 1080);
    WritePackage(BannerShow("https://example.org/thanks"));
    StartShow({"/s"}, WithOpener());
    WaitForWindow(kShowTitle);
    Key("Escape");
    WaitForWindow("Exit Banner");
    MoveMouse(1000, 540);
    Click();
    EXPECT_EQ(show_->Wait(3s), 0);
    EXPECT_EQ(Opened(3s), "https://example.org/thanks\n");
}

// A bare X session: F2 puts the picture on screen on the root window, for good.
TEST_F(DesktopTest, F2MakesThePictureTheRootWindowsBackground)
{
    StartServer();
    PackageContents show = ColourShow(kWidth, kHeight, {kBlue, kRed});
    show.Header.WallpaperKeyEnabled = true;
    WritePackage(show);
    const std::string data = scratch_ + "/data";
    StartShow({"/s"}, {"XDG_CURRENT_DESKTOP=", "XDG_DATA_HOME=" + data});
    ASSERT_TRUE(WaitForCentreColour(kBlue, 5s));
    Key("F2");  // the release ends the show
    EXPECT_EQ(show_->Wait(3s), 0);

    EXPECT_NE(RootPixmap(server_->Display()), 0u);
    EXPECT_TRUE(fs::exists(data + "/screenshow/Screen Saver Wallpaper.bmp"));
    // The show's window is gone: what the screen shows now is the new background.
    EXPECT_TRUE(WaitForCentreColour(kBlue, 2s)) << std::hex << CentreColour();
}

}  // namespace
}  // namespace ss::e2e
