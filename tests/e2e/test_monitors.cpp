// Two X screens: the show covers both, each with a window of its own.

#include "show_fixture.h"

namespace ss::e2e {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kBlue = 0x2080E0;
constexpr uint32_t kRed = 0xE04020;

class MonitorsTest : public ShowTest {
protected:
    bool HasShowWindow(int screen)
    {
        return RunTool({"xdotool", "search", "--screen", std::to_string(screen), "--onlyvisible", "--name", kShowTitle},
                       server_->Environment()) == 0;
    }
};

TEST_F(MonitorsTest, TwoScreensGetTwoWindows)
{
    StartServer(2);
    PackageContents show = ColourShow(kWidth, kHeight, {kBlue, kRed});
    show.Header.Seconds = 1;
    WritePackage(show);
    StartShow({"/s"});
    ASSERT_TRUE(WaitForCentreColour(kBlue, 5s, 0));
    // Pictures go to the monitors in turn: the second item is the first on screen 1.
    EXPECT_TRUE(WaitForCentreColour(kRed, 5s, 1)) << "screen 1 shows " << std::hex << CentreColour(1);
    EXPECT_TRUE(HasShowWindow(1));
}

TEST_F(MonitorsTest, DisableTwoMonitorsKeepsToTheFirstScreen)
{
    StartServer(2);
    PackageContents show = ColourShow(kWidth, kHeight, {kBlue, kRed});
    show.Header.Seconds = 1;
    show.Header.DisableTwoMonitors = true;
    WritePackage(show);
    StartShow({"/s"});
    ASSERT_TRUE(WaitForCentreColour(kBlue, 5s, 0));
    // Every item comes to screen 0, and screen 1 is left alone.
    EXPECT_TRUE(WaitForCentreColour(kRed, 3s, 0));
    EXPECT_FALSE(HasShowWindow(1));
}

}  // namespace
}  // namespace ss::e2e
