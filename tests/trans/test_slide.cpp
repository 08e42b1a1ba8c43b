#include "trans_harness.h"

#include <gtest/gtest.h>

namespace ss::test {
namespace {

constexpr int W = 64, H = 48;

TEST(SlideEffects, SlideFromLeftAtTheMidpoint)
{
    TransHarness h(W, H, W, H);
    ASSERT_TRUE(h.Start(5, 1000));
    h.RunUntil(500);
    ASSERT_EQ(h.LastFrameTime, 500u);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const Color32 expected = x < W / 2 ? Coded(kNewId, x + W / 2, y) : Coded(kOldId, x, y);
            ASSERT_EQ(h.LastFrame.Pixel(x, y), expected) << x << "," << y;
        }
    }
    ASSERT_TRUE(h.RunToEnd());
}

TEST(SlideEffects, DoorOpenMovesTheOldHalvesOutAroundTheNewPicture)
{
    TransHarness h(W, H, W, H);
    ASSERT_TRUE(h.Start(10, 1000));
    h.RunUntil(500);
    ASSERT_EQ(h.LastFrameTime, 500u);
    // At half time each old half has moved a quarter width out; the new picture fills the
    // middle half. One pixel of slack at the borders, where the reveal's edge is rounded.
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < 15; ++x)
            ASSERT_EQ(h.LastFrame.Pixel(x, y), Coded(kOldId, x + 16, y)) << x;
        for (int x = 17; x < 47; ++x)
            ASSERT_EQ(h.LastFrame.Pixel(x, y), Coded(kNewId, x, y)) << x;
        for (int x = 49; x < W; ++x)
            ASSERT_EQ(h.LastFrame.Pixel(x, y), Coded(kOldId, x - 16, y)) << x;
    }
    ASSERT_TRUE(h.RunToEnd());
}

TEST(SlideEffects, BlindsNeverCrossTheirSlots)
{
    for (int effect : {21, 22}) {
        SCOPED_TRACE(effect);
        TransHarness h(W, H, W, H);
        auto slot = [](int x) {
            int j = 0;
            while (W * (j + 1) / 10 <= x)
                ++j;
            return j;
        };
        int newPixels = 0;
        h.OnShown = [&](const Bitmap32& frame) {
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < W; ++x) {
                    const Color32 c = frame.Pixel(x, y);
                    const int sx = int(c >> 11) & 0x7FF, sy = int(c) & 0x7FF, id = int(c >> 22) & 3;
                    ASSERT_EQ(sy, y);
                    if (id == kOldId) {
                        ASSERT_EQ(sx, x);
                    } else {
                        ASSERT_EQ(slot(sx), slot(x)) << x << " shows " << sx;
                        ++newPixels;
                    }
                }
            }
        };
        ASSERT_TRUE(h.Start(effect, 200));
        ASSERT_TRUE(h.RunToEnd());
        EXPECT_GT(newPixels, 0);
    }
}

TEST(SlideEffects, FastFallingColumnsStartInPlace)
{
    // Duration 500 ms at 1080 rows: the first five columns' durations are zero or negative.
    TransHarness h(W, 1080, W, 1080);
    Bitmap32 first;
    h.OnShown = [&](const Bitmap32& frame) {
        if (h.Frames == 1)
            first = frame;
    };
    ASSERT_TRUE(h.Start(14, 500));
    ASSERT_TRUE(h.RunToEnd());
    for (int y = 0; y < 1080; y += 7) {
        for (int x = 0; x < W / 2; ++x)
            ASSERT_EQ(first.Pixel(x, y), Coded(kNewId, x, y)) << x << "," << y;
        ASSERT_EQ(first.Pixel(W - 1, y) >> 22 & 3, Color32(kOldId)) << y;
    }
}

TEST(SlideEffects, FullHdFrames)
{
    TransHarness h(1920, 1080, 1920, 1080);
    h.FrameCost = 99;               // with the 1 ms sleep, a frame every 100 ms
    ASSERT_TRUE(h.Start(9, 1000));  // Door Close
    h.RunUntil(500);
    ASSERT_EQ(h.LastFrameTime, 500u);
    // Each half has come halfway in from its side, showing its inner part at the edge.
    EXPECT_EQ(h.LastFrame.Pixel(0, 0), Coded(kNewId, 480, 0));
    EXPECT_EQ(h.LastFrame.Pixel(479, 1079), Coded(kNewId, 959, 1079));
    EXPECT_EQ(h.LastFrame.Pixel(480, 7), Coded(kOldId, 480, 7));
    EXPECT_EQ(h.LastFrame.Pixel(1439, 7), Coded(kOldId, 1439, 7));
    EXPECT_EQ(h.LastFrame.Pixel(1440, 5), Coded(kNewId, 960, 5));
    EXPECT_EQ(h.LastFrame.Pixel(1919, 5), Coded(kNewId, 1439, 5));
    ASSERT_TRUE(h.RunToEnd());
    EXPECT_TRUE(SamePixels(h.LastFrame, h.NewPic));
}

}  // namespace
}  // namespace ss::test
