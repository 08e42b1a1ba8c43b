/*
 * Tests how a picture is drawn over a background in each mode, how RenderBackgrounds builds the
 * background of every monitor, and how ChooseRandomBackground draws from Random. Mode 0 tiles from
 * the top left and blends by alpha, and mode 2 centres the picture at natural size when it fits.
 * Mode 1 fits, while 3 or any other value covers, and the scaled modes draw opaque.
 * RenderBackgrounds fills each bitmap with the desktop capture or the gradient, then draws the
 * picture. A recording DesktopCapture shows which monitors were asked for.
 */
#include "core/random.h"
#include "render/background_fill.h"
#include "render/background_picture.h"
#include "render/backgrounds.h"
#include "render/system_colours.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace ss {
namespace {

constexpr Color32 kBack = 0xFF101010;

Bitmap32 Filled(int w, int h, Color32 c)
{
    Bitmap32 b(w, h);
    b.Clear(c);
    return b;
}

// Every pixel different, one of them transparent.
Bitmap32 Numbered(int w, int h)
{
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, Argb(255, 40 * x + 10, 40 * y + 10, 99));
    // The bottom-right pixel gets alpha 0, so tests can check that it leaves the background
    // showing.
    b.SetPixel(w - 1, h - 1, 0x00FFFFFF);
    return b;
}

TEST(DrawBackgroundPicture, TilesFromTheTopLeftAndBlendsByAlpha)
{
    Bitmap32 picture = Numbered(3, 2);
    Bitmap32 background = Filled(7, 5, kBack);
    DrawBackgroundPicture(background, 0, picture);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            // Background (x, y) takes tile pixel (x mod 3, y mod 2); for example, (5, 1) lands on
            // picture (2, 1), the transparent pixel, so kBack stays.
            Color32 tile = picture.Pixel(x % 3, y % 2);
            EXPECT_EQ(background.Pixel(x, y), AlphaOf(tile) ? tile : kBack) << x << "," << y;
        }
    }
}

TEST(DrawBackgroundPicture, TilingCutsTheLastRowAndColumnAtTheEdges)
{
    Bitmap32 picture = Numbered(100, 80);
    Bitmap32 background = Filled(1024, 768, kBack);
    DrawBackgroundPicture(background, 0, picture);
    // 1024 = 10 × 100 + 24 and 768 = 9 × 80 + 48, so the last tile is cut to 24 by 48. (1023, 767)
    // shows picture (23, 47), and (1000, 720) is the corner where that tile starts.
    EXPECT_EQ(background.Pixel(1023, 767), picture.Pixel(23, 47));
    EXPECT_EQ(background.Pixel(1000, 720), picture.Pixel(0, 0));
}

TEST(DrawBackgroundPicture, TilingAPictureTallerThanTheScreenCostsOnlyTheScreen)
{
    Bitmap32 picture = Filled(1, 20'000'000, 0xFF445566);
    Bitmap32 background = Filled(16, 4, kBack);
    DrawBackgroundPicture(background, 0, picture);
    EXPECT_EQ(background.Pixel(15, 3), 0xFF445566u);
}

TEST(DrawBackgroundPicture, CentresAtNaturalSizeWhenItFits)
{
    Bitmap32 picture = Numbered(3, 2);
    Bitmap32 background = Filled(7, 5, kBack);
    DrawBackgroundPicture(background, 2, picture);
    // The centred origin is ((7 − 3) / 2, (5 − 2) / 2) = (2, 1). (4, 2) maps to picture (2, 1),
    // the transparent pixel, and the pixels just outside the picture stay kBack.
    EXPECT_EQ(background.Pixel(2, 1), picture.Pixel(0, 0));
    EXPECT_EQ(background.Pixel(3, 2), picture.Pixel(1, 1));
    EXPECT_EQ(background.Pixel(4, 2), kBack);  // transparent pixel
    EXPECT_EQ(background.Pixel(1, 1), kBack);
    EXPECT_EQ(background.Pixel(5, 3), kBack);
}

TEST(DrawBackgroundPicture, ScaledModesUseFitAndCoverRectanglesOpaque)
{
    const Color32 clear = 0x00336699;  // transparent: drawn opaque all the same
    struct Case {
        int mode, pw, ph;
        std::vector<std::pair<int, int>> covered, untouched;
    };
    // Covered points must show the colour with full alpha, and untouched points must keep kBack.
    // For example, mode 1 fits a 2 by 2 picture into 8 by 4 as a 4 by 4 square spanning x 2 to 5.
    const Case cases[] = {
        {1, 2, 2, {{2, 0}, {5, 3}}, {{1, 0}, {6, 3}}},   // fit: (2, 0, 6, 4)
        {2, 10, 2, {{0, 1}, {7, 2}}, {{0, 0}, {7, 3}}},  // too wide to centre: fitted (0, 1, 8, 3)
        {2, 2, 10, {{3, 0}, {3, 3}}, {{2, 0}, {4, 3}}},  // too tall: fitted (3, 0, 4, 4)
        {3, 2, 1, {{0, 0}, {7, 3}}, {}},                 // cover
        {42, 1, 2, {{0, 0}, {7, 3}}, {}},                // other values cover too
    };
    for (const Case& c : cases) {
        Bitmap32 background = Filled(8, 4, kBack);
        DrawBackgroundPicture(background, c.mode, Filled(c.pw, c.ph, clear));
        for (auto [x, y] : c.covered)
            EXPECT_EQ(background.Pixel(x, y), clear | 0xFF000000) << "mode " << c.mode << " at " << x << "," << y;
        for (auto [x, y] : c.untouched)
            EXPECT_EQ(background.Pixel(x, y), kBack) << "mode " << c.mode << " at " << x << "," << y;
    }
}

TEST(DrawBackgroundPicture, EmptyPictureDrawsNothing)
{
    Bitmap32 background = Filled(4, 4, kBack);
    // In modes 0 to 3, a default-constructed picture must leave every pixel as it was.
    for (int mode = 0; mode <= 3; ++mode)
        DrawBackgroundPicture(background, mode, Bitmap32());
    EXPECT_EQ(background.Pixel(2, 2), kBack);
}

class RecordingDesktop : public DesktopCapture {
public:
    void CaptureDesktop(Bitmap32& canvas, int monitor) override
    {
        monitors.push_back(monitor);
        // Monitor i's canvas becomes 0xFF000000 plus i + 1, so each background shows which capture
        // filled it.
        canvas.Clear(0xFF000000 | Color32(monitor + 1));
    }
    std::vector<int> monitors;
};

TEST(RenderBackgrounds, DesktopOrGradientThenPictureOnEveryMonitor)
{
    std::vector<Bitmap32> backgrounds;
    backgrounds.emplace_back(8, 6);
    backgrounds.emplace_back(5, 3);
    Bitmap32 picture = Filled(1, 1, 0xFFABCDEF);
    BackgroundDesign design;
    design.Colour1 = design.Colour2 = 0x00332211;
    design.PictureMode = 2;
    RecordingDesktop desktop;

    // In the first pass nothing is captured, and the equal colours 0x00332211 give 0xFF112233. The
    // 1 by 1 picture lands at the centre: (3, 2) of 8 by 6 and (2, 1) of 5 by 3.
    RenderBackgrounds(backgrounds, design, &picture, desktop);
    EXPECT_TRUE(desktop.monitors.empty());
    EXPECT_EQ(backgrounds[1].Pixel(0, 0), 0xFF112233u);
    EXPECT_EQ(backgrounds[0].Pixel(3, 2), 0xFFABCDEFu);
    EXPECT_EQ(backgrounds[1].Pixel(2, 1), 0xFFABCDEFu);

    design.DesktopBackground = true;
    // With DesktopBackground set and no picture, the monitors are captured in index order and
    // nothing is drawn over the captures.
    RenderBackgrounds(backgrounds, design, nullptr, desktop);
    EXPECT_EQ(desktop.monitors, (std::vector<int>{0, 1}));
    EXPECT_EQ(backgrounds[0].Pixel(4, 3), 0xFF000001u);
    EXPECT_EQ(backgrounds[1].Pixel(0, 0), 0xFF000002u);
}

TEST(ChooseRandomBackground, DrawsOnlyWhatTheDesignAsksFor)
{
    BackgroundDesign fixed;
    fixed.Colour1 = 1;
    fixed.Colour2 = 2;
    fixed.Style = 4;
    Random random(7);
    // Without RandomColours or RandomStyle, the colours and style stay as they were set.
    ChooseRandomBackground(fixed, random);
    EXPECT_EQ(fixed.Colour1, 1);
    EXPECT_EQ(fixed.Colour2, 2);
    EXPECT_EQ(fixed.Style, 4);

    BackgroundDesign randomised;
    randomised.RandomColours = randomised.RandomStyle = true;
    Random shown(9), expected(9);
    ChooseRandomBackground(randomised, shown);
    // A second Random with the same seed replays the draws in order. First come six Next(256)
    // calls for two colours, packed with red in the low byte, then 1 + Next(8) for the style.
    int r1 = expected.Next(256), g1 = expected.Next(256), b1 = expected.Next(256);
    int r2 = expected.Next(256), g2 = expected.Next(256), b2 = expected.Next(256);
    EXPECT_EQ(randomised.Colour1, r1 | g1 << 8 | b1 << 16);
    EXPECT_EQ(randomised.Colour2, r2 | g2 << 8 | b2 << 16);
    EXPECT_EQ(randomised.Style, 1 + expected.Next(8));

    bool seen[9] = {};
    // 200 more draws must stay within 1 to 8 and reach every style at least once.
    for (int i = 0; i < 200; ++i) {
        ChooseRandomBackground(randomised, shown);
        ASSERT_GE(randomised.Style, 1);
        ASSERT_LE(randomised.Style, 8);
        seen[randomised.Style] = true;
    }
    for (int s = 1; s <= 8; ++s)
        EXPECT_TRUE(seen[s]) << s;
}

}  // namespace
}  // namespace ss
