#include "trans_harness.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ss::test {
namespace {

int IdOf(Color32 c)
{
    return int(c >> 22) & 3;
}
int XOf(Color32 c)
{
    return int(c >> 11) & 0x7FF;
}
int YOf(Color32 c)
{
    return int(c) & 0x7FF;
}

// Inside `dst` the frame shows `src` of the new picture scaled to fit (within a pixel of
// resampling), outside it the old picture as it was.
void ExpectZoomed(const Bitmap32& frame, const Rect& dst, const Rect& src)
{
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const Color32 c = frame.Pixel(x, y);
            if (!dst.Contains(x, y)) {
                ASSERT_EQ(c, Coded(kOldId, x, y)) << x << "," << y;
                continue;
            }
            ASSERT_EQ(IdOf(c), kNewId) << x << "," << y;
            const double sx = src.Left + (x - dst.Left + 0.5) * src.Width() / dst.Width();
            const double sy = src.Top + (y - dst.Top + 0.5) * src.Height() / dst.Height();
            ASSERT_LE(std::abs(XOf(c) - sx), 1.0) << x << "," << y;
            ASSERT_LE(std::abs(YOf(c) - sy), 1.0) << x << "," << y;
        }
    }
}

TEST(ZoomEffects, HalfTimeRectangles)
{
    const int W = 64, H = 48;
    struct Case {
        int Effect;
        Rect Dst;
    };
    const Case cases[] = {
        {103, {16, 12, 48, 36}},  // Zoom In: half size, centred
        {104, {0, 0, 32, 24}},    // from the top-left corner
        {107, {32, 24, 64, 48}},  // from the bottom-right corner
        {108, {0, 0, 32, 48}},    // Zoom From Left: half width at the left, full height
        {111, {0, 24, 64, 48}},   // from the bottom: half height at the bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Effect);
        TransHarness t(W, H, W, H);
        ASSERT_TRUE(t.Start(c.Effect, 1000));
        t.RunUntil(500);
        ASSERT_EQ(t.LastFrameTime, 500u);
        ExpectZoomed(t.LastFrame, c.Dst, {0, 0, W, H});
        ASSERT_TRUE(t.RunToEnd());
    }
}

TEST(ZoomEffects, QuattroQuartersGrowFromTheirOwnCentres)
{
    const int W = 64, H = 48;
    TransHarness t(W, H, W, H);
    ASSERT_TRUE(t.Start(114, 1000));
    t.RunUntil(500);
    ASSERT_EQ(t.LastFrameTime, 500u);
    // Each quarter is half its final size about the centre of its own quarter of the screen.
    const Rect quarters[] = {{0, 0, 32, 24}, {32, 0, 64, 24}, {0, 24, 32, 48}, {32, 24, 64, 48}};
    for (const Rect& q : quarters) {
        SCOPED_TRACE(q.Left * 100 + q.Top);
        const Rect dst{q.Left + 8, q.Top + 6, q.Right - 8, q.Bottom - 6};
        for (int y = q.Top; y < q.Bottom; ++y) {
            for (int x = q.Left; x < q.Right; ++x) {
                const Color32 c = t.LastFrame.Pixel(x, y);
                if (!dst.Contains(x, y)) {
                    ASSERT_EQ(c, Coded(kOldId, x, y)) << x << "," << y;
                } else {
                    ASSERT_EQ(IdOf(c), kNewId);
                    ASSERT_TRUE(q.Contains(XOf(c), YOf(c))) << x << "," << y;  // from its own quarter
                }
            }
        }
    }
    ASSERT_TRUE(t.RunToEnd());
}

TEST(ZoomEffects, FirstFrameDrawsNothing)
{
    for (int effect = 103; effect <= 114; ++effect) {
        SCOPED_TRACE(effect);
        TransHarness t(97, 61, 97, 61);
        Bitmap32 first;
        t.OnShown = [&](const Bitmap32& frame) {
            if (t.Frames == 1)
                first = frame;
        };
        ASSERT_TRUE(t.Start(effect, 1000));
        ASSERT_TRUE(t.RunToEnd());
        EXPECT_TRUE(SamePixels(first, t.OldPic));
        EXPECT_TRUE(SamePixels(t.LastFrame, t.NewPic));
    }
}

TEST(ZoomEffects, FullHdZoomIn)
{
    TransHarness t(1920, 1080, 1920, 1080);
    t.FrameCost = 99;  // with the 1 ms sleep, a frame every 100 ms
    ASSERT_TRUE(t.Start(103, 1000));
    t.RunUntil(500);
    ASSERT_EQ(t.LastFrameTime, 500u);
    EXPECT_EQ(t.LastFrame.Pixel(479, 269), Coded(kOldId, 479, 269));
    EXPECT_EQ(t.LastFrame.Pixel(1440, 810), Coded(kOldId, 1440, 810));
    const Color32 corner = t.LastFrame.Pixel(480, 270);
    EXPECT_EQ(IdOf(corner), kNewId);
    EXPECT_LE(XOf(corner), 1);
    EXPECT_LE(YOf(corner), 1);
    ASSERT_TRUE(t.RunToEnd());
    EXPECT_TRUE(SamePixels(t.LastFrame, t.NewPic));
}

}  // namespace
}  // namespace ss::test
