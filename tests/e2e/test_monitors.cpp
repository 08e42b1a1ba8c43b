// Two X screens: the show covers both, each with a window of its own.

#include "show_fixture.h"

namespace ss::e2e {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kBlue = 0x2080E0;
constexpr uint32_t kRed = 0xE04020;

class MonitorsTest : public ShowTest {};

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
}

} // namespace
} // namespace ss::e2e
