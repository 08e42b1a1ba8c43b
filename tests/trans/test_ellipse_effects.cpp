#include "trans_harness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ss::test {
namespace {

int IdOf(Color32 c)
{
    return int(c >> 22) & 3;
}

// Where pixel (x, y)'s centre lies relative to an axis-aligned ellipse: below 1 inside.
double EllipseDistance(int x, int y, double cx, double cy, double rx, double ry)
{
    const double u = (x + 0.5 - cx) / rx;
    const double v = (y + 0.5 - cy) / ry;
    return u * u + v * v;
}

// Inside the ellipse the new picture, outside the old one, each pixel where it belongs;
// a thin band along the outline is left to the rasteriser.
void ExpectEllipseReveal(const Bitmap32& frame, double cx, double cy, double rx, double ry)
{
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const double d = EllipseDistance(x, y, cx, cy, rx, ry);
            if (d < 0.85) {
                ASSERT_EQ(frame.Pixel(x, y), Coded(kNewId, x, y)) << x << "," << y;
            } else if (d > 1.15) {
                ASSERT_EQ(frame.Pixel(x, y), Coded(kOldId, x, y)) << x << "," << y;
            }
        }
    }
}

TEST(EllipseEffects, EllipseOutAtHalfTime)
{
    for (auto [w, h] : {std::pair{64, 48}, std::pair{97, 61}}) {
        SCOPED_TRACE(w);
        TransHarness t(w, h, w, h);
        ASSERT_TRUE(t.Start(71, 1000));
        t.RunUntil(500);
        ASSERT_EQ(t.LastFrameTime, 500u);
        ExpectEllipseReveal(t.LastFrame, w / 2, h / 2, std::ceil(0.375 * w), std::ceil(0.375 * h));
        ASSERT_TRUE(t.RunToEnd());
    }
}

TEST(EllipseEffects, EllipseFromLeftAtOneThird)
{
    const int w = 97, h = 61;
    TransHarness t(w, h, w, h);
    ASSERT_TRUE(t.Start(73, 900));
    t.RunUntil(300);
    ASSERT_EQ(t.LastFrameTime, 300u);
    // A half ellipse centred on the left edge, horizontal half-axis Ceil(W1 / 2).
    ExpectEllipseReveal(t.LastFrame, 0, (h + 1) / 2.0, std::ceil((w + 1) / 2.0), (h + 1) / 2.0);
    ASSERT_TRUE(t.RunToEnd());
}

TEST(EllipseEffects, EllipseInStartsNearlyEmptyAndEndsFull)
{
    const int w = 64, h = 48;
    TransHarness t(w, h, w, h);
    Bitmap32 first;
    Bitmap32 lastLoopFrame;
    Bitmap32 previous;
    t.OnShown = [&](const Bitmap32& frame) {
        if (t.Frames == 1)
            first = frame;
        lastLoopFrame = previous;
        previous = frame;
    };
    ASSERT_TRUE(t.Start(72, 1000));
    ASSERT_TRUE(t.RunToEnd());
    // At p = 0 the shape reaches past the corners: only the corner pixels show the new picture.
    int revealed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            revealed += IdOf(first.Pixel(x, y)) == kNewId;
    EXPECT_LT(revealed, w * h / 50);
    EXPECT_EQ(IdOf(first.Pixel(w / 2, h / 2)), kOldId);
    // The loop's own last frame, at p = 1, already shows the whole new picture.
    EXPECT_TRUE(SamePixels(lastLoopFrame, t.NewPic));
}

// The scratch keeps what earlier frames revealed, so no pixel ever goes back to the old picture.
TEST(EllipseEffects, RevealedAreaNeverShrinks)
{
    for (int effect = 71; effect <= 76; ++effect) {
        SCOPED_TRACE(effect);
        const int w = 97, h = 61;
        TransHarness t(w, h, w, h);
        t.FrameCost = 9;
        Bitmap32 previous = t.OldPic;
        bool regressed = false;
        t.OnShown = [&](const Bitmap32& frame) {
            for (int y = 0; y < h && !regressed; ++y)
                for (int x = 0; x < w; ++x)
                    if (IdOf(previous.Pixel(x, y)) == kNewId && frame.Pixel(x, y) != previous.Pixel(x, y))
                        regressed = true;
            previous = frame;
        };
        ASSERT_TRUE(t.Start(effect, 1000));
        ASSERT_TRUE(t.RunToEnd());
        EXPECT_FALSE(regressed);
        EXPECT_TRUE(SamePixels(t.LastFrame, t.NewPic));
    }
}

TEST(EllipseEffects, FullHdEllipseOut)
{
    TransHarness t(1920, 1080, 1920, 1080);
    t.FrameCost = 98;
    ASSERT_TRUE(t.Start(71, 1000));
    t.RunUntil(500);
    ASSERT_EQ(t.LastFrameTime, 500u);
    // Half-axes Ceil(0.375 W) = 720 and Ceil(0.375 H) = 405 about (960, 540).
    EXPECT_EQ(t.LastFrame.Pixel(960 - 715, 540), Coded(kNewId, 960 - 715, 540));
    EXPECT_EQ(t.LastFrame.Pixel(960 - 725, 540), Coded(kOldId, 960 - 725, 540));
    EXPECT_EQ(t.LastFrame.Pixel(960, 540 + 400), Coded(kNewId, 960, 540 + 400));
    EXPECT_EQ(t.LastFrame.Pixel(960, 540 + 410), Coded(kOldId, 960, 540 + 410));
    EXPECT_EQ(t.LastFrame.Pixel(0, 0), Coded(kOldId, 0, 0));
    ASSERT_TRUE(t.RunToEnd());
    EXPECT_TRUE(SamePixels(t.LastFrame, t.NewPic));
}

}  // namespace
}  // namespace ss::test
