/*
 * Checks where a picture of w x h lands in a frame of W x H. FitRect scales the picture to fit
 * inside, rounding the scaled side half to even and centring with truncation. CoverRect scales it
 * to cover the frame, overflowing equally on both sides. FitPicture chooses between these, actual
 * size, stretch and random offsets by a mode number, and takes its random draws from the Random it
 * is given. Expected rectangles are written as Left, Top, Right, Bottom.
 */
#include "core/random.h"
#include "render/fitting.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ss {
namespace {

// Upper-case W, H is the frame and lower-case w, h the picture, as passed to FitRect and
// CoverRect.
struct RectCase {
    int W, H, w, h;
    Rect expected;
};

TEST(FitRect, RoundsToNearestEvenAndCentresByTruncation)
{
    // First case: 550/400 is wider than 1024/768, so the width limits. The height is 1024 * 400 /
    // 550 = 744.727, which rounds to 745, and the top is (768 - 745) / 2 = 11.5, truncated to 11.
    // An empty picture fills the frame, and a zero-width frame gives a zero-width rectangle.
    const RectCase cases[] = {
        {1024, 768, 550, 400, {0, 11, 1024, 756}},  // height nearest(744.727) = 745
        {10, 10, 4, 1, {0, 4, 10, 6}},              // height 2.5 -> 2
        {10, 10, 4, 3, {0, 1, 10, 9}},              // height 7.5 -> 8
        {10, 10, 1, 4, {4, 0, 6, 10}},              // width 2.5 -> 2
        {1025, 769, 2, 1, {0, 128, 1025, 640}},     // odd frame, height 512.5 -> 512
        {800, 600, 400, 300, {0, 0, 800, 600}},     // same aspect: width limits
        {800, 600, 0, 0, {0, 0, 800, 600}},
        {0, 600, 10, 10, {0, 0, 0, 600}},
    };
    for (const RectCase& c : cases)
        EXPECT_EQ(FitRect(c.W, c.H, c.w, c.h), c.expected) << c.W << "x" << c.H << " " << c.w << "x" << c.h;
}

TEST(CoverRect, OverflowsEquallyWithOffsetsTruncatedTowardZero)
{
    // First case: the height limits, so the width is 768 * 550 / 400 = 1056 and the left edge is
    // (1024 - 1056) / 2 = -16. A picture with zero width covers exactly the frame.
    const RectCase cases[] = {
        {1024, 768, 550, 400, {-16, 0, 1040, 768}},
        {10, 10, 5, 2, {-7, 0, 18, 10}},  // x = -15 / 2 = -7
        {10, 10, 2, 5, {0, -7, 10, 18}},
        {10, 7, 3, 2, {0, 0, 10, 7}},  // width 10.5 -> 10
        {7, 5, 3, 2, {0, 0, 8, 5}},    // width 7.5 -> 8, x = -1 / 2 = 0
        {800, 600, 400, 300, {0, 0, 800, 600}},
        {800, 600, 0, 5, {0, 0, 800, 600}},
    };
    for (const RectCase& c : cases)
        EXPECT_EQ(CoverRect(c.W, c.H, c.w, c.h), c.expected) << c.W << "x" << c.H << " " << c.w << "x" << c.h;
}

TEST(CoverRect, NeedleThinPictureKeepsCoordinatesInRange)
{
    // Covering needs a width of about 4000 * 2^30, far past the range of int; the checks require
    // the edges to stay ordered around the frame rather than wrap.
    Rect r = CoverRect(4000, 4000, 1 << 30, 1);
    EXPECT_EQ(r.Top, 0);
    EXPECT_LT(r.Left, 0);
    EXPECT_GT(r.Right, 4000);
    EXPECT_GT(r.Width(), 0);
}

// Mode is one of the named placement constants, or any other int, which the last test treats as an
// unknown mode.
struct ModeCase {
    int mode, W, H, w, h;
    Rect expected;
};

TEST(FitPicture, FixedModes)
{
    // ActualSizeCentered with 101 x 51: Left = (1024 - 101) / 2 = 461.5, truncated to 461.
    // ShrinkToFitCentered keeps small pictures at actual size and fits large ones as FitRect does.
    // FillScreen matches CoverRect.
    const ModeCase cases[] = {
        // Fit to screen splits at the middle and truncates: one row off FitRect's rounding.
        {FitToScreen, 1024, 768, 550, 400, {0, 12, 1024, 756}},
        {FitToScreen, 1024, 768, 512, 384, {0, 0, 1024, 768}},
        {FitToScreen, 1024, 768, 300, 600, {320, 0, 704, 768}},
        {FitToScreen, 1024, 768, 0, 0, {0, 0, 1024, 768}},
        {StretchToScreen, 1024, 768, 13, 7, {0, 0, 1024, 768}},
        {ActualSizeCentered, 1024, 768, 101, 51, {461, 358, 562, 409}},
        {ActualSizeCentered, 1024, 768, 1101, 800, {-38, -16, 1063, 784}},
        {ActualSizeCentered, 1024, 768, 0, 0, {512, 384, 512, 384}},
        {ShrinkToFitCentered, 1024, 768, 101, 51, {461, 358, 562, 409}},
        {ShrinkToFitCentered, 1024, 768, 1100, 800, {0, 11, 1024, 756}},
        {ShrinkToFitCentered, 1024, 768, 100, 800, {464, 0, 560, 768}},
        {FillScreen, 1024, 768, 550, 400, {-16, 0, 1040, 768}},
        {FillScreen, 1024, 768, 300, 600, {0, -640, 1024, 1408}},
        {FillScreen, 1024, 768, 512, 384, {0, 0, 1024, 768}},
        {FillScreen, 1024, 768, 0, 3, {0, 0, 1024, 768}},
    };
    Random random(1);
    for (const ModeCase& c : cases)
        EXPECT_EQ(FitPicture(c.mode, c.W, c.H, c.w, c.h, random), c.expected)
            << "mode " << c.mode << " " << c.w << "x" << c.h;
}

TEST(FitPicture, ActualSizeRandomStaysWhereItCoversTheTopLeft)
{
    // With 1030 x 800 on 1024 x 768, the 6 columns and 32 rows of overflow give Left in -5..0 and
    // Top in -31..0, so no frame edge shows. With 1000 x 700, the 24 and 68 pixels of slack give
    // 0..23 and 0..67.
    for (uint64_t seed = 0; seed < 200; ++seed) {
        Random random(seed);
        Rect larger = FitPicture(ActualSizeRandom, 1024, 768, 1030, 800, random);
        EXPECT_GE(larger.Left, -5);
        EXPECT_LE(larger.Left, 0);
        EXPECT_GE(larger.Top, -31);
        EXPECT_LE(larger.Top, 0);
        EXPECT_EQ(larger.Width(), 1030);
        EXPECT_EQ(larger.Height(), 800);

        Rect smaller = FitPicture(ShrinkToFitRandom, 1024, 768, 1000, 700, random);
        EXPECT_GE(smaller.Left, 0);
        EXPECT_LE(smaller.Left, 23);
        EXPECT_GE(smaller.Top, 0);
        EXPECT_LE(smaller.Top, 67);
        EXPECT_EQ(smaller.Width(), 1000);
    }
}

TEST(FitPicture, RandomPositionsDrawHorizontalFirstFromTheGivenGenerator)
{
    // A second generator with the same seed replays the expected draws. x comes from Next(924),
    // the horizontal slack 1024 - 100. y is the negated Next(232), the overflow 1000 - 768.
    Random shown(42), expected(42);
    Rect r = FitPicture(ActualSizeRandom, 1024, 768, 100, 1000, shown);
    int x = expected.Next(924);
    int y = -expected.Next(232);
    EXPECT_EQ(r, (Rect{x, y, x + 100, y + 1000}));
    // The generator moved on by exactly two draws.
    EXPECT_EQ(shown.NextU64(), expected.NextU64());
}

TEST(FitPicture, FittedRandomMovesOnlyAlongTheFreeAxis)
{
    // sawOffset makes sure that at least one seed moves the picture away from the centred
    // position.
    bool sawOffset = false;
    for (uint64_t seed = 0; seed < 100; ++seed) {
        Random random(seed);
        // 10 pixels too wide: fitted across the width, then placed at random vertically.
        Rect wide = FitPicture(ShrinkToFitRandom, 1024, 768, 1034, 400, random);
        Rect fitted = FitRect(1024, 768, 1034, 400);
        EXPECT_EQ(wide.Left, 0);
        EXPECT_EQ(wide.Right, 1024);
        EXPECT_EQ(wide.Height(), fitted.Height());
        EXPECT_GE(wide.Top, 0);
        EXPECT_LT(wide.Top, 2 * fitted.Top);
        sawOffset |= wide.Top != fitted.Top;

        // Unknown modes behave the same; a tall picture moves horizontally.
        Rect tall = FitPicture(17, 1024, 768, 100, 800, random);
        EXPECT_EQ(tall.Top, 0);
        EXPECT_EQ(tall.Bottom, 768);
        EXPECT_GE(tall.Left, 0);
        EXPECT_LT(tall.Left, 2 * FitRect(1024, 768, 100, 800).Left);
    }
    EXPECT_TRUE(sawOffset);
}

}  // namespace
}  // namespace ss
