#include "trans_harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace ss::test {
namespace {

int IdOf(Color32 c)
{
    return int(c >> 22) & 3;
}

// The smallest rectangle holding every pixel of the new picture.
Rect RevealedBounds(const Bitmap32& frame)
{
    Rect r{frame.Width(), frame.Height(), 0, 0};
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x)
            if (IdOf(frame.Pixel(x, y)) == kNewId)
                r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1), std::max(r.Bottom, y + 1)};
    return r.IsEmpty() ? Rect{} : r;
}

// Bounds of the revealed area after each of the first `count` frames.
std::vector<Rect> FirstFrames(int effect, int w, int h, int count)
{
    TransHarness t(w, h, w, h);
    std::vector<Rect> bounds;
    t.OnShown = [&](const Bitmap32& frame) {
        if (t.Frames <= count)
            bounds.push_back(RevealedBounds(frame));
        if (t.Frames == count)
            t.Engine.Flags.TransSkip = true;
    };
    EXPECT_TRUE(t.Start(effect, 4000));
    EXPECT_TRUE(t.RunToEnd());
    EXPECT_TRUE(SamePixels(t.LastFrame, t.NewPic));
    return bounds;
}

TEST(SpiralEffects, BlockSizeAndStepOnFullHd)
{
    // The block is Ceil(W / 8) x Ceil(H / 8) = 240 x 135 and moves Ceil(H / 64) = 17 pixels.
    const std::vector<Rect> bounds = FirstFrames(102, 1920, 1080, 3);
    ASSERT_EQ(bounds.size(), 3u);
    EXPECT_EQ(bounds[0], (Rect{0, 0, 240, 135}));
    EXPECT_EQ(bounds[1], (Rect{0, 0, 257, 135}));
    EXPECT_EQ(bounds[2], (Rect{0, 0, 274, 135}));
}

TEST(SpiralEffects, InsideOutStartsWithTheBlockEndingAtTheCentre)
{
    const std::vector<Rect> bounds = FirstFrames(101, 97, 61, 2);
    ASSERT_EQ(bounds.size(), 2u);
    // bw = 13, bh = 8, step 1; the centre is (48, 30).
    EXPECT_EQ(bounds[0], (Rect{48 - 13, 30 - 8, 48, 30}));
    EXPECT_EQ(bounds[1], (Rect{48 - 13, 30 - 8, 49, 30}));
}

TEST(SpiralEffects, OutsideInTurnsDownOnceTheBlockPassesTheRightBound)
{
    // 64 x 48: block 8 x 6, step 1, first turn at x = W - bw + 1 = 57.
    const std::vector<Rect> bounds = FirstFrames(102, 64, 48, 60);
    ASSERT_EQ(bounds.size(), 60u);
    EXPECT_EQ(bounds[56], (Rect{0, 0, 64, 6}));  // block at x = 56 touches the right edge
    EXPECT_EQ(bounds[57], (Rect{0, 0, 64, 6}));  // x = 57, clipped
    EXPECT_EQ(bounds[58], (Rect{0, 0, 64, 7}));  // moving down
}

TEST(SpiralEffects, FollowsTheDurationAndRushesWhenTimeIsUp)
{
    for (int effect : {101, 102}) {
        SCOPED_TRACE(effect);
        TransHarness fast(97, 61, 97, 61);
        ASSERT_TRUE(fast.Start(effect, 2000));
        ASSERT_TRUE(fast.RunToEnd());
        // The path estimate is rough; the spiral still ends near the duration.
        EXPECT_GE(fast.LastFrameTime, 1500u);
        EXPECT_LE(fast.LastFrameTime, 2500u);

        // Frames slower than the whole duration allows: no sleeps once time is up.
        TransHarness slow(97, 61, 97, 61);
        slow.FrameCost = 50;
        ASSERT_TRUE(slow.Start(effect, 200));
        ASSERT_TRUE(slow.RunToEnd());
        EXPECT_EQ(slow.LastFrameTime, uint32_t(50 * (slow.Frames - 1)));
        EXPECT_TRUE(SamePixels(slow.LastFrame, slow.NewPic));
    }
}

}  // namespace
}  // namespace ss::test
