/*
 * Checks how FillBackground paints gradients between two Windows-order colours in each style, and
 * checks the helpers it uses: MulDiv rounding, and GradientStep, which gives the colour of step i
 * of n. Most tests paint a whole bitmap through Paint and compare pixels with GradientStep's
 * output. Where shape edges blur, they allow a small per-channel tolerance instead.
 */
#include "render/background_fill.h"
#include "render/system_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace ss {
namespace {

// Windows colours: channels going up in red and blue and down in green.
constexpr int32_t kColour1 = 0x00F01020;  // R 0x20, G 0x10, B 0xF0
constexpr int32_t kColour2 = 0x0010F0E0;  // R 0xE0, G 0xF0, B 0x10
// Expected pixels are compared in Color32 form, so both Windows colours are converted once here.
const Color32 kC1 = ToArgb(kColour1);
const Color32 kC2 = ToArgb(kColour2);

Bitmap32 Paint(int style, int W, int H, int32_t c1 = kColour1, int32_t c2 = kColour2)
{
    Bitmap32 b(W, H);
    FillBackground(b, style, c1, b.BoundsRect(), c2);
    return b;
}

// Largest of the three colour-channel differences, with alpha ignored; used where shape edges may
// be off by a little.
int ChannelDistance(Color32 a, Color32 b)
{
    return std::max(
        {std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)), std::abs(BlueOf(a) - BlueOf(b))});
}

TEST(MulDiv, RoundsHalvesAwayFromZero)
{
    // Each case is a × b / c rounded half away from zero: 3 / 2 = 1.5 gives 2 and -5 / 2 = -2.5
    // gives -3. A result beyond int, such as 65536 × 65536 / 2 = 2^31, or a zero divisor gives -1.
    const struct {
        int a, b, c, result;
    } cases[] = {
        {1, 768, 256, 3},      {1, 1, 2, 1}, {3, 1, 2, 2}, {5, 1, 2, 3},           {-5, 1, 2, -3},     {5, -1, 2, -3},
        {-5, -1, 2, 3},        {1, 1, 3, 0}, {2, 1, 3, 1}, {128, -255, 255, -128}, {1, -128, 255, -1},  // -0.502
        {65536, 65536, 2, -1},  // 2^31 does not fit
        {1, 1, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
}

TEST(GradientStep, RunsPerChannelFromColour1ToColour2WithoutWrapping)
{
    // Step 0 of n is colour 1 and step n is colour 2, and n = 0 still gives colour 1. From white
    // to black at step 128 of 255, each channel is 255 − 128 = 127 (0x7F), with full alpha.
    EXPECT_EQ(GradientStep(kColour1, kColour2, 0, 255), kC1);
    EXPECT_EQ(GradientStep(kColour1, kColour2, 255, 255), kC2);
    EXPECT_EQ(GradientStep(0x00FFFFFF, 0x00000000, 128, 255), 0xFF7F7F7Fu);
    EXPECT_EQ(GradientStep(kColour1, kColour2, 7, 0), kC1);
}

TEST(FillBackground, BandStylesEndExactlyInBothColours)
{
    // 768 rows in 256 steps give three rows per band, so row 3 is the first row of step 1 and row
    // 767 belongs to step 255.
    Bitmap32 rows = Paint(HorizontalBands, 1024, 768);
    EXPECT_EQ(rows.Pixel(0, 0), kC1);
    EXPECT_EQ(rows.Pixel(1023, 2), kC1);  // band 0 is rows 0..2
    EXPECT_EQ(rows.Pixel(0, 3), GradientStep(kColour1, kColour2, 1, 255));
    EXPECT_EQ(rows.Pixel(512, 767), kC2);

    Bitmap32 columns = Paint(VerticalBands, 1024, 768);
    EXPECT_EQ(columns.Pixel(0, 767), kC1);
    EXPECT_EQ(columns.Pixel(1023, 0), kC2);
}

TEST(FillBackground, MirroredStylesHaveColour1AtTheEdgesAndColour2InTheMiddle)
{
    // With 768 rows mirrored around the middle, n is 384: rows 1 and 766 share step 1, and rows
    // 383 and 384 both reach colour 2.
    Bitmap32 rows = Paint(MirroredRows, 20, 768);
    EXPECT_EQ(rows.Pixel(0, 0), kC1);
    EXPECT_EQ(rows.Pixel(19, 767), kC1);
    EXPECT_EQ(rows.Pixel(5, 1), GradientStep(kColour1, kColour2, 1, 384));
    EXPECT_EQ(rows.Pixel(5, 766), GradientStep(kColour1, kColour2, 1, 384));
    EXPECT_EQ(rows.Pixel(5, 384), kC2);
    EXPECT_EQ(rows.Pixel(5, 383), kC2);

    Bitmap32 columns = Paint(MirroredColumns, 101, 3);  // odd: one middle column
    EXPECT_EQ(columns.Pixel(0, 1), kC1);
    EXPECT_EQ(columns.Pixel(100, 1), kC1);
    // With 101 columns n is 50: column 50 alone is colour 2, and column 49 is step 49 of 50.
    EXPECT_EQ(columns.Pixel(50, 1), kC2);
    EXPECT_EQ(columns.Pixel(49, 1), GradientStep(kColour1, kColour2, 49, 50));
}

// The step of the gradient that painted `c`, -1 when none did.
int StepOf(Color32 c, int n)
{
    // Tries every step from 0 to n and returns the first one whose colour matches exactly.
    for (int i = 0; i <= n; ++i)
        if (GradientStep(kColour1, kColour2, i, n) == c)
            return i;
    return -1;
}

TEST(FillBackground, ShrinkingRectanglesRunFromTheEdgesToTheCentre)
{
    Bitmap32 b = Paint(ShrinkingRectangles, 1024, 768);
    for (auto [x, y] : {std::pair{0, 0}, {1023, 0}, {0, 767}, {1023, 767}})
        EXPECT_EQ(b.Pixel(x, y), kC1) << x << "," << y;
    // Two pixels in from the left edge the fill is already at step 1. The centre must end at step
    // 254 or 255.
    EXPECT_EQ(b.Pixel(2, 100), GradientStep(kColour1, kColour2, 1, 255));
    EXPECT_GE(StepOf(b.Pixel(512, 384), 255), 254);
}

TEST(FillBackground, ShrinkingEllipsesRunFromTheCornersToTheCentre)
{
    Bitmap32 b = Paint(ShrinkingEllipses, 1024, 768);
    // The first ellipses reach past the corners, so these show one of the first few steps.
    for (auto [x, y] : {std::pair{0, 0}, {1023, 0}, {0, 767}, {1023, 767}}) {
        int step = StepOf(b.Pixel(x, y), 155);
        EXPECT_GE(step, 0) << x << "," << y;
        EXPECT_LE(step, 12) << x << "," << y;
    }
    // Here the gradient has 155 steps. The centre must be colour 2, and y 200, nearer the centre,
    // must show a later step than y 100.
    EXPECT_EQ(b.Pixel(512, 384), kC2);
    EXPECT_GT(StepOf(b.Pixel(512, 200), 155), StepOf(b.Pixel(512, 100), 155));
}

TEST(FillBackground, TriangleFansRunAlongEveryEdge)
{
    Bitmap32 b = Paint(TriangleFans, 1024, 768);
    EXPECT_EQ(b.Pixel(0, 0), kC1);       // start of the left and the top edge
    EXPECT_EQ(b.Pixel(1023, 767), kC1);  // start of the right and the bottom edge
    EXPECT_EQ(b.Pixel(0, 767), kC2);
    EXPECT_EQ(b.Pixel(1023, 0), kC2);
    EXPECT_LE(ChannelDistance(b.Pixel(0, 384), GradientStep(kColour1, kColour2, 127, 255)), 1);
    EXPECT_LE(ChannelDistance(b.Pixel(512, 0), GradientStep(kColour1, kColour2, 127, 255)), 1);
}

TEST(FillBackground, DiagonalQuadrilateralsHaveColour2AlongTheRisingDiagonal)
{
    Bitmap32 b = Paint(DiagonalQuadrilaterals, 1024, 768);
    EXPECT_EQ(b.Pixel(0, 0), kC1);
    EXPECT_EQ(b.Pixel(1023, 767), kC1);
    for (int x : {100, 512, 900}) {
        // Points on the rising diagonal from (0, 767) to (1023, 0): for example, x = 512 gives y =
        // 767 − 384 = 383. The tolerance of 4 allows for the edges of the quadrilaterals.
        int y = 767 - x * 768 / 1024;
        EXPECT_LE(ChannelDistance(b.Pixel(x, y), kC2), 4) << x << "," << y;
    }
}

TEST(FillBackground, EqualColoursGiveOneFlatColourInEveryStyle)
{
    // Styles 0 to 9 are all tried, and with colour 1 equal to colour 2 every pixel must be exactly
    // colour 1.
    for (int style = 0; style <= 9; ++style) {
        Bitmap32 b = Paint(style, 37, 23, kColour1, kColour1);
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x)
                ASSERT_EQ(b.Pixel(x, y), kC1) << "style " << style << " at " << x << "," << y;
    }
}

TEST(FillBackground, TinyAndEmptyAreasAreSafe)
{
    for (int style = 1; style <= 8; ++style) {
        for (auto [w, h] : {std::pair{1, 1}, {1, 2}, {2, 1}, {3, 2}}) {
            Bitmap32 b = Paint(style, w, h);
            // Even on areas from 1 by 1 to 3 by 2, each style must paint its last pixel opaque.
            EXPECT_EQ(AlphaOf(b.Pixel(w - 1, h - 1)), 255) << "style " << style;
        }
        Bitmap32 canvas(4, 4);
        // An empty rectangle must leave the canvas as constructed, with its first pixel still 0.
        FillBackground(canvas, style, kColour1, {0, 0, 0, 0}, kColour2);
        EXPECT_EQ(canvas.Pixel(0, 0), 0u);
    }
    // One row: the mirror of row 0 is row 0 itself, painted colour 1.
    EXPECT_EQ(Paint(MirroredRows, 3, 1).Pixel(1, 0), kC1);
}

}  // namespace
}  // namespace ss
