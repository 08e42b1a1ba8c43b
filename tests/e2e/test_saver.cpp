// The saver on a real X server: first picture on screen, the mouse-move threshold, a clean end
// on SIGTERM, and the xscreensaver root-window mode.

#include "host_window.h"
#include "show_fixture.h"

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

namespace ss::e2e {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kBlue = 0x2080E0;
constexpr uint32_t kRed = 0xE04020;

class SaverTest : public ShowTest {};

// What the desktop shows: the root window in one colour.
void PaintRoot(const std::string& display, uint32_t rgb)
{
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_change_window_attributes(connection, root, XCB_CW_BACK_PIXEL, &rgb);
    xcb_clear_area(connection, 0, root, 0, 0, 0, 0);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));  // done
    xcb_disconnect(connection);
}

TEST_F(SaverTest, ShowsFirstPictureAndEndsOnlyOnMovesOfMoreThanFivePixels)
{
    StartServer();
    WritePackage(ColourShow(kWidth, kHeight, {kBlue, kRed}));
    MoveMouse(100, 100);
    StartShow({"/s"});
    ASSERT_TRUE(WaitForCentreColour(kBlue, 5s)) << "centre shows " << std::hex << CentreColour();

    MoveMouse(105, 95);
    EXPECT_FALSE(show_->Wait(700ms)) << "ended on a move of 5 pixels";
    // The reference point stays where the show started, so one more pixel is 6 in all.
    MoveMouse(106, 100);
    EXPECT_EQ(show_->Wait(2s), 0);
}

// Started from the desktop, the show's windows first show what the screen showed: the first
// picture fades in over it.
TEST_F(SaverTest, ADesktopStartFadesInFromWhatTheScreenShowed)
{
    constexpr uint32_t kGreen = 0x30C050;
    StartServer();
    PaintRoot(server_->Display(), kGreen);
    PackageContents show = ColourShow(kWidth, kHeight, {kBlue, kRed});
    show.Header.FirstItemIntro = false;
    show.Header.DesktopStart = true;
    show.Header.EffectSpeed = 1;                            // 15 s
    show.Texts.DefaultEffects = std::string(1, char(115));  // a cross-fade
    WritePackage(show);
    StartShow({"/s"});
    ASSERT_EQ(RunTool({"xdotool", "search", "--sync", "--onlyvisible", "--name", kShowTitle}, server_->Environment()),
              0);
    EXPECT_TRUE(NearColour(CentreColour(), kGreen, 40)) << "centre shows " << std::hex << CentreColour();
}

TEST_F(SaverTest, TerminationSignalsEndCleanlyAndRemoveTemporaryFiles)
{
    StartServer();
    WritePackage(ColourShow(kWidth, kHeight, {kBlue}));
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        StartShow({"/s"});
        ASSERT_TRUE(WaitForCentreColour(kBlue, 5s));
        ASSERT_FALSE(std::filesystem::is_empty(server_->RuntimeDir())) << "no private temporary folder";
        show_->Signal(signal);
        EXPECT_EQ(show_->Wait(3s), 0);
        EXPECT_TRUE(std::filesystem::is_empty(server_->RuntimeDir())) << "temporary files left behind";
    }
}

TEST_F(SaverTest, RootWindowModeTakesNoInputAndEndsOnSignal)
{
    StartServer();
    WritePackage(ColourShow(kWidth, kHeight, {kRed}));
    MoveMouse(10, 10);
    StartShow({"-root"});
    ASSERT_TRUE(WaitForCentreColour(kRed, 5s));

    MoveMouse(200, 200);
    Key("Escape");
    EXPECT_FALSE(show_->Wait(500ms)) << "the host ends an embedded saver, not the user";
    show_->Signal(SIGTERM);
    EXPECT_EQ(show_->Wait(3s), 0);
}

// However xscreensaver names the window it lends (its hacks' commands carry -root), the show plays
// inside that window and leaves the rest of the screen alone.
TEST_F(SaverTest, PlaysInsideALentWindowAndEndsWhenItIsDestroyed)
{
    StartServer();
    WritePackage(ColourShow(kWidth, kHeight, {kBlue}));
    struct Launch {
        std::vector<std::string> Args;
        bool FromEnvironment;
    };
    for (const Launch& launch :
         {Launch{{"--window-id"}, false}, Launch{{"-root", "--window-id"}, false}, Launch{{"-root"}, true}}) {
        SCOPED_TRACE(launch.Args.back() + (launch.FromEnvironment ? " with XSCREENSAVER_WINDOW" : ""));
        HostWindow host(server_->Display(), 40, 30, 160, 120);
        ASSERT_TRUE(host.Created());
        std::vector<std::string> args = launch.Args;
        std::vector<std::string> env;
        if (launch.FromEnvironment)
            env.push_back("XSCREENSAVER_WINDOW=" + std::to_string(host.Id()));
        else
            args.push_back(std::to_string(host.Id()));
        StartShow(args, env);

        // The centre of the screen is the centre of the lent window; outside it the root stays.
        ASSERT_TRUE(WaitForCentreColour(kBlue, 5s)) << "centre shows " << std::hex << CentreColour();
        const std::optional<ScreenShot> shot = TakeScreenShot(server_->Screen(0), scratch_ + "/shot.ppm");
        ASSERT_TRUE(shot);
        EXPECT_FALSE(NearColour(shot->Pixel(10, 10), kBlue));

        host.Destroy();
        EXPECT_EQ(show_->Wait(3s), 0);
    }
}

}  // namespace
}  // namespace ss::e2e
