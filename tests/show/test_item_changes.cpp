// Item changes as the viewer sees them: which picture is on screen after Next, Back, Pause and
// Play while a transition runs, how a show starts and how it ends during a transition.

#include "show/components/motion.h"
#include "show_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ss {
namespace {

using namespace ss::test;

constexpr uint32_t kRed = 0xE02020, kGreen = 0x20E020, kBlue = 0x2020E0;

bool Near(Color32 c, uint32_t rgb, int tolerance = 24)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int((c >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

// Red, green and blue, 5 s each, cross-fading at `speed` (1: 15 s, 10: 0.5 s).
PackageContents ThreeColours(int speed)
{
    PackageContents c = DefaultContents({ColourItem(kRed), ColourItem(kGreen), ColourItem(kBlue)});
    c.Header.EffectSpeed = speed;
    return c;
}

TEST(ItemChanges, NextOrBackDuringATransitionCarryOnFromWhatIsOnScreen)
{
    const struct {
        const char* Name;
        void (Show::*Act)();
        int Item;
    } cases[] = {{"next", &Show::ActNext, 2}, {"back", &Show::ActBack, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        RunningShow show(ThreeColours(1));
        ASSERT_TRUE(Near(show.Centre(), kRed));
        show.Platform.Run(5100);  // green is fading in over red
        ASSERT_TRUE(show.S().TransRunning());
        (show.Window.get()->*c.Act)();  // green comes in at once, then the chosen item fades in over it
        show.Platform.Run(200);
        EXPECT_EQ(show.S().CurrentItem, c.Item);
        EXPECT_TRUE(show.S().TransRunning());
        EXPECT_TRUE(Near(show.Centre(), kGreen)) << std::hex << show.Centre();
    }
}

TEST(ItemChanges, APausedPresentationChangesOnceForEachNextOrBackAndStaysPaused)
{
    RunningShow show(ThreeColours(1), 1, true);
    show.Window->ActPause();
    show.Window->ActNext();  // green fades in; the presentation stays paused
    show.Platform.Run(200);
    ASSERT_EQ(show.S().CurrentItem, 1);
    ASSERT_TRUE(show.S().TransRunning());
    show.Window->ActNext();  // during the fade: blue follows it
    show.Platform.Run(300);
    EXPECT_EQ(show.S().CurrentItem, 2);
    show.Platform.Run(30000);
    EXPECT_EQ(show.S().CurrentItem, 2);
    EXPECT_TRUE(Near(show.Centre(), kBlue));

    show.Window->ActBack();  // not during a fade
    show.Platform.Run(200);
    EXPECT_EQ(show.S().CurrentItem, 1);
    show.Window->ActBack();  // during green's fade: red follows it
    show.Platform.Run(300);
    EXPECT_EQ(show.S().CurrentItem, 0);
    show.Platform.Run(30000);
    EXPECT_EQ(show.S().CurrentItem, 0);
    show.Window->ActNext();  // forwards again
    show.Platform.Run(300);
    EXPECT_EQ(show.S().CurrentItem, 1);
}

TEST(ItemChanges, PauseDuringATransitionEndsItAndKeepsTheItemUntilPlay)
{
    RunningShow show(ThreeColours(1), 1, true);
    show.Platform.Run(5100);
    ASSERT_TRUE(show.S().TransRunning());
    show.Window->ActPause();
    show.Platform.Run(300);
    EXPECT_FALSE(show.S().TransRunning());
    EXPECT_TRUE(Near(show.Centre(), kGreen));
    show.Platform.Run(30000);
    EXPECT_EQ(show.S().CurrentItem, 1);
    show.Window->ActPlay();  // the next item at once
    show.Platform.Run(300);
    EXPECT_EQ(show.S().CurrentItem, 2);
}

TEST(ItemChanges, PlayDuringATransitionResumesTheDisplayTimeWhenItEnds)
{
    RunningShow show(ThreeColours(9), 1, true);  // 1 s fades
    show.Window->ActPause();
    show.Window->ActNext();
    show.Platform.Run(300);
    ASSERT_TRUE(show.S().TransRunning());
    show.Window->ActPlay();
    show.Platform.Run(700 + 4800);  // the fade's end, then most of the 5 s
    EXPECT_EQ(show.S().CurrentItem, 1);
    show.Platform.Run(400);
    EXPECT_EQ(show.S().CurrentItem, 2);
}

TEST(ItemChanges, AnExitDuringATransitionNeverShowsItsFinalFrame)
{
    RunningShow show(ThreeColours(1));
    show.Platform.Run(5100);
    ASSERT_TRUE(show.S().TransRunning());
    show.Platform.PresentedCentres.clear();
    show.Window->DeactivateScrSaver({InputKind::KeyDown, {}, MouseButton::None, 'A'});
    show.Platform.Run(200);
    ASSERT_TRUE(show.Window->Terminated());
    for (Color32 c : show.Platform.PresentedCentres)
        EXPECT_FALSE(Near(c, kGreen, 60)) << std::hex << c;
}

TEST(ItemChanges, ASingleItemAppearsWhateverTheStart)
{
    const struct {
        const char* Name;
        bool DesktopStart, Intro;
    } cases[] = {{"plain", false, false}, {"intro", false, true}, {"from the desktop", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        PackageContents contents = DefaultContents({ColourItem(kRed)});
        contents.Header.DesktopStart = c.DesktopStart;
        contents.Header.FirstItemIntro = c.Intro;
        RunningShow show(contents);
        show.Platform.Run(2000);
        EXPECT_EQ(show.S().CurrentItem, 0);
        EXPECT_TRUE(Near(show.Centre(), kRed)) << std::hex << show.Centre();
        EXPECT_FALSE(show.S().TimerEnabled);
    }
}

// The item timer may starve under a busy frame loop (a looping GIF keeps it busy); the loop then
// changes the item itself, 100 ms late. A still picture leaves no loop running to notice.
TEST(ItemChanges, TheFrameLoopChangesTheItemWhenTheItemTimerStarves)
{
    for (bool gif : {true, false}) {
        SCOPED_TRACE(gif ? "animated" : "still");
        RunningShow show(
            DefaultContents({ColourItem(kRed), gif ? GifAnimItem() : ColourItem(kBlue), ColourItem(kGreen)}));
        show.Platform.Run(5000);
        show.Platform.StarveLongTimers = true;  // from the timer armed when item 1 is on screen
        show.Platform.Run(550);
        ASSERT_EQ(show.S().CurrentItem, 1);
        show.Platform.Run(5000);
        EXPECT_EQ(show.S().CurrentItem, 1);
        show.Platform.Run(400);
        EXPECT_EQ(show.S().CurrentItem, gif ? 2 : 1);
    }
}

// "Seconds" below 1 count as 1; an item's own duration still wins.
TEST(ItemChanges, DisplayTimesBelowOneSecondCountAsOne)
{
    for (int seconds : {0, -5}) {
        for (bool motion : {false, true}) {
            SCOPED_TRACE(std::to_string(seconds) + (motion ? " moving" : " still"));
            PackageContents c = ThreeColours(10);
            c.Header.Seconds = seconds;
            c.Header.MotionDrift = motion;
            RunningShow show(c);
            show.Platform.Run(900);
            EXPECT_EQ(show.S().CurrentItem, 0);
            show.Platform.Run(300);
            EXPECT_EQ(show.S().CurrentItem, 1);
            show.Platform.Run(1500);
            EXPECT_EQ(show.S().CurrentItem, 2);
        }
    }
}

TEST(ItemChanges, AHostedSaverLeavesTheExitLinkToItsHost)
{
    PackageContents c = ThreeColours(10);
    c.Texts.ExitLinkUrl = "https://example.org/bye";
    for (bool root : {false, true}) {
        FakePlatform platform;
        LaunchOptions o;
        o.Mode = RunMode::Saver;
        o.Root = root;
        o.PackagePath = WriteShowPackage(c, MakeTempDir());
        Show show(platform.Services(), o);
        show.FormCreate();
        show.ActClose();
        EXPECT_TRUE(show.Terminated());
        EXPECT_EQ(platform.Opened.size(), root ? 0u : 1u);
    }
}

}  // namespace
}  // namespace ss
