/*
 * Checks the box effects 69 and 70 at the middle of a 1000 ms run against the coded pictures,
 * expecting the box to cover the centred rectangle of half the width and height.
 */
#include "trans_harness.h"

#include <gtest/gtest.h>

namespace ss::test {
namespace {

constexpr int W = 64, H = 48;

TEST(BoxEffects, HalfSizeBoxAtHalfTime)
{
    // For 64 x 48 this is 16 to 48 across and 12 to 36 down.
    const Rect half{W / 4, H / 4, 3 * W / 4, 3 * H / 4};
    for (int effect : {69, 70}) {
        SCOPED_TRACE(effect);
        TransHarness h(W, H, W, H);
        ASSERT_TRUE(h.Start(effect, 1000));
        h.RunUntil(500);
        // A frame must be shown at exactly 500 ms for the half-size box to apply.
        ASSERT_EQ(h.LastFrameTime, 500u);
        // Box Out shows the new picture inside the box, Box In the old one.
        const int inside = effect == 69 ? kNewId : kOldId, outside = effect == 69 ? kOldId : kNewId;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x)
                ASSERT_EQ(h.LastFrame.Pixel(x, y), Coded(half.Contains(x, y) ? inside : outside, x, y))
                    << x << "," << y;
        }
        ASSERT_TRUE(h.RunToEnd());
    }
}

TEST(BoxEffects, FullHdFrames)
{
    TransHarness h(1920, 1080, 1920, 1080);
    h.FrameCost = 98;
    ASSERT_TRUE(h.Start(70, 1000));
    h.RunUntil(500);
    ASSERT_EQ(h.LastFrameTime, 500u);
    // The box at half time spans 480 to 1440 across and 270 to 810 down; for effect 70 the pixels
    // just inside each corner show the old picture and those just outside the new one.
    EXPECT_EQ(h.LastFrame.Pixel(479, 269), Coded(kNewId, 479, 269));
    EXPECT_EQ(h.LastFrame.Pixel(480, 270), Coded(kOldId, 480, 270));
    EXPECT_EQ(h.LastFrame.Pixel(1439, 809), Coded(kOldId, 1439, 809));
    EXPECT_EQ(h.LastFrame.Pixel(1440, 810), Coded(kNewId, 1440, 810));
    ASSERT_TRUE(h.RunToEnd());
    EXPECT_TRUE(SamePixels(h.LastFrame, h.NewPic));
}

}  // namespace
}  // namespace ss::test
