// The presentation on a real X server: a click goes on to the next item, only Esc ends it.

#include "show_fixture.h"

#include <optional>
#include <utility>

namespace ss::e2e {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kGreen = 0x30C050;
constexpr uint32_t kYellow = 0xF0D020;
constexpr uint32_t kGrey = 0x808080;

// The centre of the pixels of `rgb` in the rightmost run of columns that has any inside `area`,
// the panel's buttons being told apart by the colour of their pictures.
std::optional<std::pair<int, int>> RightmostGlyph(const ScreenShot& shot, int left, int top, int right, int bottom,
                                                  uint32_t rgb)
{
    int x1 = -1, x0 = -1, ySum = 0, count = 0;
    for (int x = right - 1; x >= left; --x) {
        int inColumn = 0;
        for (int y = top; y < bottom; ++y) {
            if (NearColour(shot.Pixel(x, y), rgb, 12)) {
                ++inColumn;
                ySum += y;
            }
        }
        if (inColumn && x1 < 0)
            x1 = x;
        if (!inColumn && x1 >= 0)
            break;
        if (inColumn)
            x0 = x;
        count += inColumn;
    }
    if (!count)
        return std::nullopt;
    return std::pair{(x0 + x1) / 2, ySum / count};
}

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

TEST_F(PresentationTest, PanelButtonsGoOnOnceAndClose)
{
    StartServer();
    WritePackage(ColourShow(kWidth, kHeight, {kGreen, kYellow, kGrey}));
    MoveMouse(40, 40);
    StartShow({"--presentation"});
    ASSERT_TRUE(WaitForCentreColour(kGreen, 5s));

    MoveMouse(60, 60);
    const int left = (kWidth - 193) / 2, top = kHeight - 41 - 20;
    std::optional<std::pair<int, int>> next, close;
    ASSERT_TRUE(WaitForScreen(
        [&](const ScreenShot& shot) {
            next = RightmostGlyph(shot, left, top, left + 193, top + 41, 0x1F4E8C);
            close = RightmostGlyph(shot, left, top, left + 193, top + 41, 0xB02828);
            return next && close;
        },
        2s))
        << "no panel";

    // A press on the panel is the button's, not the click-to-advance: one item further only.
    MoveMouse(next->first, next->second);
    Click();
    EXPECT_TRUE(WaitForCentreColour(kYellow, 2s)) << "centre shows " << std::hex << CentreColour();
    EXPECT_FALSE(WaitForCentreColour(kGrey, 500ms)) << "went on twice";

    MoveMouse(close->first, close->second);
    Click();
    EXPECT_EQ(show_->Wait(2s), 0);
}

}  // namespace
}  // namespace ss::e2e
