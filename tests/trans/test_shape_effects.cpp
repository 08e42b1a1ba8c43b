#include "trans_harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace ss::test {
namespace {

int IdOf(Color32 c)
{
    return int(c >> 22) & 3;
}

// side(x, y) > 0 where the new picture must show and < 0 where the old one must; pixel
// centres within `margin` of the dividing line are left to the rasteriser.
void ExpectSplit(const Bitmap32& frame, const std::function<double(double, double)>& side, double margin)
{
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const double s = side(x + 0.5, y + 0.5);
            if (s > margin) {
                ASSERT_EQ(frame.Pixel(x, y), Coded(kNewId, x, y)) << x << "," << y;
            } else if (s < -margin) {
                ASSERT_EQ(frame.Pixel(x, y), Coded(kOldId, x, y)) << x << "," << y;
            }
        }
    }
}

TEST(ShapeEffects, DiagonalUnfoldAtHalfTimeRevealsTheUpperLeftHalf)
{
    for (auto [w, h] : {std::pair{64, 48}, std::pair{97, 61}}) {
        SCOPED_TRACE(w);
        TransHarness t(w, h, w, h);
        ASSERT_TRUE(t.Start(77, 1000));
        t.RunUntil(500);
        ASSERT_EQ(t.LastFrameTime, 500u);
        // The triangle (0,0), (0,H), (W,0): below the diagonal x/W + y/H = 1.
        ExpectSplit(
            t.LastFrame, [&](double x, double y) { return 1 - x / w - y / h; }, 0.02);
        ASSERT_TRUE(t.RunToEnd());
    }
}

TEST(ShapeEffects, ClockAtHalfTimeRevealsTheTopAndRightQuarters)
{
    const int w = 97, h = 61;
    TransHarness t(w, h, w, h);
    ASSERT_TRUE(t.Start(83, 1000));
    t.RunUntil(500);
    ASSERT_EQ(t.LastFrameTime, 500u);
    // The diagonals split the picture into four triangles; the top and the right one together
    // lie above the diagonal from the top-left to the bottom-right corner.
    ExpectSplit(
        t.LastFrame, [&](double x, double y) { return x / w - y / h; }, 0.03);
    ASSERT_TRUE(t.RunToEnd());
}

TEST(ShapeEffects, NothingIsRevealedAtTheStart)
{
    for (int effect = 77; effect <= 95; ++effect) {
        if (effect == 85)
            continue;  // the chaos star counts frames, not time
        SCOPED_TRACE(effect);
        TransHarness t(64, 48, 64, 48);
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

TEST(ShapeEffects, TrianglesCoverEveryCellWhenTimeIsUp)
{
    for (auto [w, h] : {std::pair{64, 48}, std::pair{97, 61}}) {
        SCOPED_TRACE(w);
        TransHarness t(w, h, w, h);
        Bitmap32 previous;
        Bitmap32 lastLoopFrame;
        t.OnShown = [&](const Bitmap32& frame) {
            lastLoopFrame = previous;
            previous = frame;
        };
        ASSERT_TRUE(t.Start(87, 1000));
        ASSERT_TRUE(t.RunToEnd());
        // At p = 1 each triangle's hypotenuse runs through the far corner of its cell; the
        // corner pixel's centre may lie exactly on it, which the fill rule leaves out.
        auto lastOfCell = [](int v, int size) {
            for (int j = 1; j <= 6; ++j)
                if (v + 1 == j * size / 6)
                    return true;
            return false;
        };
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (!(lastOfCell(x, w) && lastOfCell(y, h))) {
                    ASSERT_EQ(IdOf(lastLoopFrame.Pixel(x, y)), kNewId) << x << "," << y;
                }
            }
        }
    }
}

TEST(ShapeEffects, ChaosStarDrawsTwoHundredFiftySixFramesWhateverTheDuration)
{
    for (int duration : {500, 4000}) {
        for (uint32_t cost : {0u, 20u}) {
            SCOPED_TRACE(testing::Message() << duration << " ms, frames cost " << cost);
            TransHarness t(64, 48, 64, 48);
            t.FrameCost = cost;
            ASSERT_TRUE(t.Start(85, duration));
            ASSERT_TRUE(t.RunToEnd());
            EXPECT_EQ(t.Frames, 256 + 1);
            if (cost == 0) {
                // The delays spread the duration over the frames.
                EXPECT_GE(t.LastFrameTime, uint32_t(duration) - 256);
                EXPECT_LE(t.LastFrameTime, uint32_t(duration) + 2);
            }
        }
    }
}

TEST(ShapeEffects, FullHdClock)
{
    TransHarness t(1920, 1080, 1920, 1080);
    t.FrameCost = 98;
    ASSERT_TRUE(t.Start(83, 1000));
    t.RunUntil(500);
    ASSERT_EQ(t.LastFrameTime, 500u);
    EXPECT_EQ(IdOf(t.LastFrame.Pixel(960, 100)), kNewId);   // top quarter
    EXPECT_EQ(IdOf(t.LastFrame.Pixel(1800, 540)), kNewId);  // right quarter
    EXPECT_EQ(IdOf(t.LastFrame.Pixel(960, 1000)), kOldId);  // bottom quarter
    EXPECT_EQ(IdOf(t.LastFrame.Pixel(100, 540)), kOldId);   // left quarter
    ASSERT_TRUE(t.RunToEnd());
    EXPECT_TRUE(SamePixels(t.LastFrame, t.NewPic));
}

}  // namespace
}  // namespace ss::test
