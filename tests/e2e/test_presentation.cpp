// The presentation on a real X server: a click goes on to the next item, only Esc ends it.

#include "show_fixture.h"

namespace ss::e2e {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kGreen = 0x30C050;
constexpr uint32_t kYellow = 0xF0D020;

class PresentationTest : public ShowTest {};

TEST_F(PresentationTest, ClickShowsNextItemAndOnlyEscEnds)
{
    StartServer();
    WritePackage(ColourShow(kWidth, kHeight, {kGreen, kYellow}));
    MoveMouse(40, 40);
    StartShow({"--presentation"});
    ASSERT_TRUE(WaitForCentreColour(kGreen, 5s));

    // A move of more than 5 pixels brings up the panel, centred 20 pixels above the bottom.
    MoveMouse(60, 60);
    const int panelLeft = (kWidth - 193) / 2, panelTop = kHeight - 41 - 20;
    EXPECT_TRUE(WaitForScreen(
        [&](const ScreenShot& shot) {
            return !NearColour(shot.Pixel(panelLeft + 3, panelTop + 3), kGreen) &&
                   NearColour(shot.Pixel(panelLeft - 3, panelTop - 3), kGreen);
        },
        2s))
        << "no panel";
    Click();
    EXPECT_TRUE(WaitForCentreColour(kYellow, 2s)) << "centre shows " << std::hex << CentreColour();

    Key("a");
    Key("F1");
    EXPECT_FALSE(show_->Wait(500ms)) << "a presentation ends on Esc only";
    Key("Escape");
    EXPECT_EQ(show_->Wait(2s), 0);
}

} // namespace
} // namespace ss::e2e
