/*
 * Drives whole shows through RunningShow and FakePlatform to check item timing, output to monitors
 * and prepared layers, how input and bad packages end a show, and presentation mode. Each test
 * builds package contents, starts the show, advances the fake clock with Platform.Run or RunUntil,
 * and then reads the ShowState from S() or what the platform recorded: presents, opened links,
 * reported errors, panel and cursor. Several tests clear Presents after start-up, so that only
 * frames drawn during the run that follows are counted.
 */
#include "show/components/gif_player.h"
#include "show/show.h"
#include "show/show_state.h"
#include "show_fixtures.h"

#include "package/temp_folder.h"
#include "render/fitting_draw_scaled.h"
#include "render/treatments.h"
#include "show/picture_layer.h"
#include "trans/trans_engine.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ss {
namespace {

using namespace ss::test;

// A mouse move to (x, y) with no button and key code 0, fed to DeactivateScrSaver.
InputEvent Move(int x, int y)
{
    return {InputKind::MouseMove, {x, y}, MouseButton::None, 0};
}

TEST(ShowTiming, AnItemsOwnDurationRunsFromTheEndOfItsTransition)
{
    // Item 0 has its own 12 s. At 11900 ms it is still shown, and by 12100 ms item 1 has taken
    // over.
    RunningShow show(DefaultContents({JpegItem(12), JpegItem(), JpegItem()}));
    EXPECT_EQ(show.S().CurrentItem, 0);
    EXPECT_EQ(show.S().TimerInterval, 12000u);
    show.Platform.Run(11900);
    EXPECT_EQ(show.S().CurrentItem, 0);
    show.Platform.Run(200);
    EXPECT_EQ(show.S().CurrentItem, 1);
    // Item 1 uses the show's 5 s, counted after its 0.5 s transition.
    EXPECT_EQ(show.S().TimerInterval, 5000u);
    // 5300 ms into item 1 is still short of the 500 ms transition plus 5000 ms. After 400 ms more,
    // at 5700 ms, item 2 is due.
    show.Platform.Run(5000 + 300);
    EXPECT_EQ(show.S().CurrentItem, 1);
    show.Platform.Run(400);
    EXPECT_EQ(show.S().CurrentItem, 2);
}

TEST(ShowTiming, ADesktopStartBringsTheFirstItemInAfterOneMillisecond)
{
    PackageContents c = DefaultContents({JpegItem(), PngItem()});
    c.Header.DesktopStart = true;
    RunningShow show(c);
    // With a desktop start no item is shown yet: the screen holds the desktop copy and a 1 ms
    // timer brings item 0 in with a transition.
    EXPECT_EQ(show.S().CurrentItem, -1);
    EXPECT_EQ(show.S().TimerInterval, 1u);
    EXPECT_EQ(show.Window->ShownFrame(0).Pixel(5, 5), 0xFF000000u);  // the (black) desktop copy
    show.Platform.Run(16);
    EXPECT_EQ(show.S().CurrentItem, 0);
    EXPECT_TRUE(show.S().TransRunning());
    // The setting is expected to be cleared once used, so it affects only the start.
    EXPECT_FALSE(show.S().Settings.DesktopStart);
}

TEST(ShowTiming, OneItemIsShownOnceWithoutTimerOrTransitions)
{
    // A single item gets no timer and no effect name.
    RunningShow show(DefaultContents({JpegItem()}));
    EXPECT_EQ(show.S().CurrentItem, 0);
    EXPECT_FALSE(show.S().TimerEnabled);
    EXPECT_EQ(show.S().Effect, "");
}

TEST(ShowTiming, AnEmptyShowWaitsOnItsBackgroundWithoutDrawing)
{
    RunningShow show(DefaultContents({}));
    EXPECT_FALSE(show.S().TimerEnabled);
    // Frames drawn at start-up are discarded, so the 10 s run checks that nothing more is
    // presented and that the window stays open.
    show.Platform.Presents.clear();
    show.Platform.Run(10000);
    EXPECT_TRUE(show.Platform.Presents.empty());
    EXPECT_FALSE(show.Window->Terminated());
}

TEST(ShowTiming, UndecodableItemsAreSkippedWithoutSpinning)
{
    // With every item broken nothing is ever presented, yet the timer keeps running.
    RunningShow broken(DefaultContents({BrokenItem(), BrokenItem()}));
    EXPECT_EQ(broken.S().CurrentItem, -1);
    broken.Platform.Presents.clear();
    broken.Platform.Run(60000);
    EXPECT_TRUE(broken.Platform.Presents.empty());
    EXPECT_TRUE(broken.S().TimerEnabled);  // still trying, every 5 s

    // At 5200 ms the change to item 1 fails and item 0 stays. By 10800 ms in total the next
    // attempt has reached item 2.
    RunningShow mixed(DefaultContents({JpegItem(), BrokenItem(), PngItem()}));
    mixed.Platform.Run(5200);
    EXPECT_EQ(mixed.S().CurrentItem, 0);  // item 1 failed: item 0 stays on screen
    mixed.Platform.Run(5600);
    EXPECT_EQ(mixed.S().CurrentItem, 2);
}

TEST(ShowOutput, PicturesGoToTheMonitorsInTurn)
{
    // The second argument gives two monitors. Each 5600 ms step is one item change, and the
    // picture alternates 0, 1, 0, 1.
    RunningShow show(DefaultContents({JpegItem(), PngItem(), JpegItem(), PngItem()}), 2);
    std::vector<int> monitors{show.S().Picture.Monitor};
    for (int i = 0; i < 3; ++i) {
        show.Platform.Run(5600);
        monitors.push_back(show.S().Picture.Monitor);
    }
    EXPECT_EQ(monitors, (std::vector<int>{0, 1, 0, 1}));
}

// An exact comparison with no tolerance: sizes first, then every pixel, stopping at the first
// difference.
bool SamePixels(const Bitmap32& a, const Bitmap32& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
    return true;
}

// Pictures are prepared ahead as layers; composing with the layer must give the frame and the
// layer that drawing the decoded picture itself gives.
TEST(ShowOutput, PreparedPicturesComposeAsTheDecodedPictureDrawnInPlace)
{
    // Each case: the item, the show's size mode, the white-border flag and the rotation flag.
    const struct {
        ShowItem Item;
        int SizeMode;
        bool Border, Rotate;
    } cases[] = {
        {JpegItem(), 0, false, false}, {JpegItem(), 0, true, true},  {PngItem(), 0, true, false},
        {PngItem(), 5, false, true},   {JpegItem(), 6, true, false}, {JpegItem(), 2, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Item.Extension + " size mode " + std::to_string(c.SizeMode));
        PackageContents contents = DefaultContents({c.Item, c.Item});
        contents.Header.SizeMode = c.SizeMode;
        contents.Header.MotionRotate = c.Rotate;
        for (auto& item : contents.Items)
            item.Record.ItemFlags = c.Border ? WhiteBorder : 0;
        RunningShow show(contents);
        for (int change = 0; change < 2; ++change) {  // the first item, then one prepared ahead
            ShowState& s = show.S();
            // The picture's place includes the border ring, so the fitted rectangle is that place
            // shrunk by the border width on each side. Without a border they are equal.
            const int ring = c.Border ? kWhiteBorderWidth : 0;
            Rect fitted{s.Picture.Place.Left + ring, s.Picture.Place.Top + ring, s.Picture.Place.Right - ring,
                        s.Picture.Place.Bottom - ring};
            // The reference frame starts as a copy of monitor 0's background, and the decoded
            // bitmap is drawn into it directly.
            Bitmap32 frame(s.Backgrounds[0]);
            DrawScaled(s.PictureBitmap, frame, fitted, false, false, nullptr);
            if (c.Border)
                DrawWhiteBorder(frame, fitted);
            EXPECT_TRUE(SamePixels(frame, s.ScreenBuffer));
            // A layer rebuilt from the same bitmap and rectangle must match the prepared layer
            // pixel for pixel.
            EXPECT_TRUE(SamePixels(BuildPictureLayer(s.PictureBitmap, fitted, c.Border, c.Rotate), s.Picture.Layer));
            // Moves on to the second item, which was prepared ahead.
            show.Platform.Run(5600);
        }
    }
}

// The frame on screen when an item ends is the next transition's old picture and, when the show
// asks for it, the monitor's background from then on; whether the picture moved or stood still.
TEST(ShowOutput, TheLastFrameOfAnItemIsKeptForTheNextOne)
{
    for (bool motion : {false, true}) {
        SCOPED_TRACE(motion ? "moving" : "still");
        PackageContents contents = DefaultContents({JpegItem(), PngItem()});
        contents.Header.KeepFrameAsBackground = true;
        contents.Header.MotionDrift = motion;
        RunningShow show(contents);
        ShowState& s = show.S();
        // The moment the item changes.
        const uint32_t tick = s.ItemStartTime + s.TimerInterval;
        // Runs to 32 ms before the change, measured from the current clock, then to 1 ms before
        // it. The copy taken there is the last frame of item 0.
        show.Platform.Run(tick - 32 - show.Platform.GetClock().MsClock());  // frames up to the change
        show.Platform.RunUntil(tick - 1);
        Bitmap32 onScreen;
        onScreen.AssignOpaque(s.ShownFrame[0]);
        show.Platform.RunUntil(tick);
        ASSERT_EQ(s.CurrentItem, 1);
        // That last frame must be both the transition's old picture and monitor 0's new
        // background.
        EXPECT_TRUE(SamePixels(s.PreviousFrame[0], onScreen));
        EXPECT_TRUE(SamePixels(s.Backgrounds[0], onScreen));
    }
}

// The fixture's GIF loops over frames of 100, 200, 0 and 50 ms: about eleven frames a second,
// each drawn when it is due rather than at every refresh.
TEST(ShowOutput, AnimatedGifsDrawEachFrameWhenDueAndStillPicturesLetThePlatformIdle)
{
    RunningShow gif(DefaultContents({GifAnimItem()}));
    ASSERT_TRUE(gif.S().Find<GifPlayer>()->Playing());
    gif.Platform.Presents.clear();
    // One loop of the GIF lasts 350 ms and holds four frames. The bounds of 8 to 16 presents a
    // second leave room around the expected count.
    gif.Platform.Run(1000);
    EXPECT_GE(gif.Platform.Presents.size(), 8u);
    EXPECT_LE(gif.Platform.Presents.size(), 16u);

    RunningShow still(DefaultContents({JpegItem()}));
    still.Platform.Presents.clear();
    still.Platform.Run(1000);
    // A still picture presents at most once a second.
    EXPECT_LE(still.Platform.Presents.size(), 1u);
}

TEST(ShowExit, AMouseMoveOfSixPixelsEndsTheSaverAndOpensTheExitLink)
{
    PackageContents c = DefaultContents({JpegItem(), JpegItem()});
    c.Texts.ExitLinkUrl = "https://example.org/bye";
    RunningShow show(c);
    // The temp folder's path is read before the exit, so its removal can be checked afterwards.
    const std::string temp = TempFolder();
    // A move of 5 pixels on both axes keeps the saver; 6 pixels on one axis ends it. The exit
    // opens the link, shows the cursor and removes the temp folder.
    show.Window->DeactivateScrSaver(Move(5, 5));
    EXPECT_FALSE(show.Window->Terminated());
    show.Window->DeactivateScrSaver(Move(6, 0));
    EXPECT_TRUE(show.Window->Terminated());
    EXPECT_EQ(show.Platform.Opened, (std::vector<std::string>{"https://example.org/bye"}));
    EXPECT_TRUE(show.Platform.Cursor);
    EXPECT_FALSE(std::filesystem::exists(temp));
}

TEST(ShowExit, AnExitLinkThatIsNoWebAddressIsNotOpened)
{
    // A file URL, a plain path and a command line are each refused. Escape still ends the show.
    for (const char* link : {"file:///etc/passwd", "/usr/bin/xterm", "xterm -e rm -rf ~"}) {
        PackageContents c = DefaultContents({JpegItem(), JpegItem()});
        c.Texts.ExitLinkUrl = link;
        RunningShow show(c);
        show.Window->DeactivateScrSaver({InputKind::KeyDown, {}, MouseButton::None, kKeyEscape});
        EXPECT_TRUE(show.Window->Terminated());
        EXPECT_TRUE(show.Platform.Opened.empty()) << link;
    }
}

TEST(ShowExit, F1OpensItsOwnLink)
{
    PackageContents c = DefaultContents({JpegItem(), JpegItem()});
    c.Texts.ExitLinkUrl = "https://example.org/bye";
    c.Texts.ExitLinkF1Url = "https://example.org/help";
    RunningShow show(c);
    // F1 opens only the F1 link, not the ordinary exit link.
    show.Window->DeactivateScrSaver({InputKind::KeyDown, {}, MouseButton::None, kKeyF1});
    EXPECT_EQ(show.Platform.Opened, (std::vector<std::string>{"https://example.org/help"}));
}

TEST(ShowExit, AnExitDuringATransitionWaitsForItWithoutItsFinalFrame)
{
    PackageContents c = DefaultContents({JpegItem(), JpegItem()});
    c.Header.EffectSpeed = 1;  // 15 s
    RunningShow show(c);
    show.Platform.Run(5100);
    ASSERT_TRUE(show.S().TransRunning());
    // The key does not end the show at once. 200 ms later it has ended, long before the 15 s
    // transition would finish.
    show.Window->DeactivateScrSaver({InputKind::KeyDown, {}, MouseButton::None, 'A'});
    EXPECT_FALSE(show.Window->Terminated());
    show.Platform.Run(200);
    EXPECT_TRUE(show.Window->Terminated());
}

TEST(ShowExit, BadPackageShowsTheFixedMessageAndNamesTheFileAndTheReason)
{
    // The same checks run with the show inside a host window (Root) and in its own windows.
    for (bool hosted : {false, true}) {
        SCOPED_TRACE(hosted ? "hosted" : "own windows");
        FakePlatform platform;
        LaunchOptions o;
        o.Mode = RunMode::Saver;
        o.Root = hosted;
        o.PackagePath = MakeTempDir() + "/missing.pkg";
        Show window(platform.Services(), o);
        window.FormCreate();
        EXPECT_TRUE(window.Terminated());
        EXPECT_EQ(window.ExitCode(), 1);
        ASSERT_EQ(platform.Reported.size(), 1u);
        // The single report names the package path and the system's reason.
        EXPECT_NE(platform.Reported[0].find(o.PackagePath), std::string::npos) << platform.Reported[0];
        EXPECT_NE(platform.Reported[0].find("No such file"), std::string::npos) << platform.Reported[0];
        // Inside another program's window nobody could answer the box.
        EXPECT_EQ(platform.Errors, hosted ? std::vector<std::string>{} : std::vector<std::string>{kPackageErrorText});
        EXPECT_TRUE(platform.Cursor);
    }
}

TEST(ShowExit, APresentationThePackageDoesNotAllowSaysSo)
{
    // A presentation launch of a package that forbids presentations ends with exit code 1 and one
    // report.
    PackageContents c = DefaultContents({JpegItem()});
    c.Header.AllowPresentation = false;
    FakePlatform platform;
    LaunchOptions o;
    o.PresentationMode = true;
    o.PackagePath = WriteShowPackage(c, MakeTempDir());
    Show window(platform.Services(), o);
    window.FormCreate();
    EXPECT_TRUE(window.Terminated());
    EXPECT_EQ(window.ExitCode(), 1);
    ASSERT_EQ(platform.Reported.size(), 1u);
    EXPECT_NE(platform.Reported[0].find("does not allow presentations"), std::string::npos);
}

TEST(Presentation, OnlyEscEndsItAndClicksOutsideThePanelAdvance)
{
    // The third argument starts the show as a presentation.
    RunningShow show(DefaultContents({JpegItem(), PngItem(), JpegItem()}), 1, true);
    const Rect panel = show.S().PresPanelRect;
    // The 193 x 41 panel is centred on the 160-pixel width and sits 20 px above the bottom. Its
    // left is (160 - 193) / 2 = -16 by integer division, and its top is 120 - 41 - 20 = 59.
    EXPECT_EQ(panel, MakeRect((160 - 193) / 2, 120 - 41 - 20, 193, 41));

    // Neither a key nor a move ends a presentation; the move brings up the panel.
    show.Window->DeactivateScrSaver({InputKind::KeyDown, {}, MouseButton::None, 'A'});
    show.Window->DeactivateScrSaver(Move(50, 50));
    EXPECT_FALSE(show.Window->Terminated());
    EXPECT_TRUE(show.Platform.PanelShown);

    // A left click at (0, 0), outside the panel, advances to item 1 within 700 ms.
    show.Window->DeactivateScrSaver({InputKind::ButtonDown, {0, 0}, MouseButton::Left, 0});
    show.Platform.Run(700);
    EXPECT_EQ(show.S().CurrentItem, 1);

    // Only Escape ends the presentation.
    show.Window->DeactivateScrSaver({InputKind::KeyDown, {}, MouseButton::None, kKeyEscape});
    show.Platform.Run(100);
    EXPECT_TRUE(show.Window->Terminated());
}

TEST(Presentation, PanelHidesFiveSecondsAfterTheLastMoveUnlessTheCursorRestsOnIt)
{
    RunningShow show(DefaultContents({JpegItem(), PngItem()}), 1, true);
    const Rect panel = show.S().PresPanelRect;
    // Both the platform's cursor position and the move event put the cursor on the panel. Resting
    // there keeps the panel up past 6 s.
    show.Platform.CursorAt = {panel.Left + 5, panel.Top + 5};
    show.Window->DeactivateScrSaver(Move(panel.Left + 5, panel.Top + 5));
    show.Platform.Run(6000);
    EXPECT_TRUE(show.Platform.PanelShown);

    show.Platform.CursorAt = {0, 0};
    show.Window->DeactivateScrSaver(Move(0, 0));
    // Off the panel, it stays up for 4900 ms and is gone by 5100 ms, with the cursor hidden.
    show.Platform.Run(4900);
    EXPECT_TRUE(show.Platform.PanelShown);
    show.Platform.Run(200);
    EXPECT_FALSE(show.Platform.PanelShown);
    EXPECT_FALSE(show.Platform.Cursor);
}

TEST(Presentation, PauseThenNextShowsTheNextItemAndStaysPaused)
{
    RunningShow show(DefaultContents({JpegItem(), PngItem(), JpegItem()}), 1, true);
    // While paused, 20 s pass with no change. ActNext and ActBack still change the item but leave
    // the show paused.
    show.Window->ActPause();
    show.Platform.Run(20000);
    EXPECT_EQ(show.S().CurrentItem, 0);
    show.Window->ActNext();
    show.Platform.Run(1000);
    EXPECT_EQ(show.S().CurrentItem, 1);
    show.Platform.Run(20000);
    EXPECT_EQ(show.S().CurrentItem, 1);
    show.Window->ActBack();
    show.Platform.Run(1000);
    EXPECT_EQ(show.S().CurrentItem, 0);
    // After ActPlay the show moves on from item 0 to item 1 within a second.
    show.Window->ActPlay();
    show.Platform.Run(1000);
    EXPECT_EQ(show.S().CurrentItem, 1);
}

}  // namespace
}  // namespace ss
