#include "trans_harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ss::test {
namespace {

constexpr Color32 kBlack = 0xFF000000;
constexpr Color32 kWhite = 0xFFFFFFFF;

Bitmap32 Filled(int w, int h, Color32 color)
{
    Bitmap32 b(w, h);
    b.Clear(color);
    return b;
}

// Grey level of the frame's first pixel after each frame, and when each frame was shown.
struct FadeRun {
    std::vector<int> Level;
    std::vector<uint32_t> Time;
    bool Uniform = true;  // every frame one colour throughout
};

FadeRun RunFade(int effect, int duration, Color32 oldColor, Color32 newColor, Pacing pacing = Pacing::Own)
{
    TransHarness t(64, 48, 64, 48, pacing);
    t.OldPic = Filled(64, 48, oldColor);
    t.NewPic = Filled(64, 48, newColor);
    FadeRun run;
    t.OnShown = [&](const Bitmap32& frame) {
        run.Level.push_back(int(frame.Pixel(0, 0) & 0xFF));
        run.Time.push_back(t.Clock.MsClock());
        for (int y = 0; y < frame.Height(); ++y)
            for (int x = 0; x < frame.Width(); ++x)
                run.Uniform &= (frame.Pixel(x, y) & 0xFFFFFF) == (frame.Pixel(0, 0) & 0xFFFFFF);
    };
    EXPECT_TRUE(t.Start(effect, duration));
    EXPECT_TRUE(t.RunToEnd());
    EXPECT_TRUE(SamePixels(t.LastFrame, t.NewPic));
    return run;
}

TEST(FadeEffects, CrossfadeStepsAlphaByAFixedAmountEvery18Ms)
{
    // D = 4000: step 1.21, frames 18 ms apart, alpha 1.0, 2.21, ... below 255: 210 frames.
    const FadeRun run = RunFade(115, 4000, kBlack, kWhite);
    ASSERT_EQ(run.Level.size(), 210u + 1);
    EXPECT_TRUE(run.Uniform);
    for (size_t k = 1; k < 210; ++k)
        ASSERT_EQ(run.Time[k] - run.Time[k - 1], 18u) << k;
    // Over black, white at weight rint(a) / 255 shows as grey level rint(a).
    for (size_t k : {0u, 1u, 100u, 209u})
        EXPECT_NEAR(run.Level[k], std::nearbyint(1.0 + 1.21 * double(k)), 1) << k;
    EXPECT_EQ(run.Level.back(), 255);
}

// At 60 Hz the frames come every 16 or 17 ms, not every 18: each shows the alpha risen by then,
// so the fade still takes its 210 steps of 18 ms, with a new level at every refresh.
TEST(FadeEffects, OnADisplayCrossfadeShowsTheAlphaReachedAtEachRefresh)
{
    const FadeRun run = RunFade(115, 4000, kBlack, kWhite, Pacing::Display);
    const size_t frames = run.Level.size() - 1;  // and the closing frame
    ASSERT_GT(frames, 220u);
    for (size_t k = 0; k < frames; ++k) {
        EXPECT_NEAR(run.Level[k], 1.0 + 1.21 * (run.Time[k] - run.Time[0]) / 18, 1) << k;
        if (k > 0) {
            ASSERT_GT(run.Level[k], run.Level[k - 1]) << k;
        }
    }
    EXPECT_GE(run.Time[frames - 1] - run.Time[0], 210u * 18 - 17);
    EXPECT_LT(run.Time[frames - 1] - run.Time[0], 210u * 18);
}

TEST(FadeEffects, FadeToBlackPassesThroughABlackFrame)
{
    // D = 2000: step 1.331; a = 127.445 at frame 95, where neither picture is drawn.
    const FadeRun run = RunFade(116, 2000, kWhite, kWhite);
    ASSERT_EQ(run.Level.size(), 191u + 1);
    EXPECT_TRUE(run.Uniform);
    EXPECT_EQ(run.Level[95], 0);
    EXPECT_EQ(run.Level[94], 3);  // old at weight 255 - rint(252.2) = 3
    EXPECT_EQ(run.Level[96], 4);  // new at weight (129 - 127) x 2 = 4
    // Darkening first, brightening after.
    for (size_t k = 1; k <= 95; ++k)
        ASSERT_LE(run.Level[k], run.Level[k - 1]) << k;
    for (size_t k = 96; k < run.Level.size(); ++k)
        ASSERT_GE(run.Level[k], run.Level[k - 1]) << k;
}

TEST(FadeEffects, FadeUnfoldFromLeftAtHalfTime)
{
    const int w = 97, h = 61;
    TransHarness t(w, h, w, h);
    t.OldPic = Filled(w, h, kBlack);
    t.NewPic = Filled(w, h, kWhite);
    ASSERT_TRUE(t.Start(117, 1000));
    t.RunUntil(500);
    ASSERT_EQ(t.LastFrameTime, 500u);
    // The edge is near x = 48.5 and the band C = Ceil(9.7) = 10 wide runs ahead of it,
    // grading from new (white) at its left to old (black) at its right.
    std::vector<int> level;
    for (int x = 0; x < w; ++x) {
        level.push_back(int(t.LastFrame.Pixel(x, 0) & 0xFF));
        for (int y = 1; y < h; ++y)
            ASSERT_EQ(t.LastFrame.Pixel(x, y), t.LastFrame.Pixel(x, 0)) << x << "," << y;
    }
    for (int x = 0; x < 47; ++x)
        EXPECT_EQ(level[size_t(x)], 255) << x;
    for (int x = 60; x < w; ++x)
        EXPECT_EQ(level[size_t(x)], 0) << x;
    int graded = 0;
    for (int x = 47; x < 60; ++x) {
        EXPECT_LE(level[size_t(x)], level[size_t(x - 1)]) << x;
        graded += level[size_t(x)] > 0 && level[size_t(x)] < 255;
    }
    EXPECT_GE(graded, 7);
    ASSERT_TRUE(t.RunToEnd());
}

TEST(FadeEffects, NarrowPictureHasAnOpaqueOnePixelBand)
{
    for (int effect : {117, 118}) {
        SCOPED_TRACE(effect);
        const int w = 10, h = 8;
        TransHarness t(w, h, w, h);
        t.OldPic = Filled(w, h, kBlack);
        t.NewPic = Filled(w, h, kWhite);
        bool blended = false;
        t.OnShown = [&](const Bitmap32& frame) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    blended |= frame.Pixel(x, y) != kBlack && frame.Pixel(x, y) != kWhite;
        };
        ASSERT_TRUE(t.Start(effect, 1000));
        ASSERT_TRUE(t.RunToEnd());
        EXPECT_FALSE(blended);
    }
}

TEST(FadeEffects, FullHdCrossfade)
{
    TransHarness t(1920, 1080, 1920, 1080);
    t.OldPic = Filled(1920, 1080, kBlack);
    t.NewPic = Filled(1920, 1080, 0xFF808080);
    t.OnShown = [&](const Bitmap32&) {
        if (t.Frames == 100)
            t.Engine.Flags.TransSkip = true;
    };
    ASSERT_TRUE(t.Start(115, 4000));
    t.RunUntil(99 * 18);
    ASSERT_EQ(t.Frames, 100);
    // a = 1 + 99 x 1.21 = 120.79: 0x80 at weight 121 / 255.
    EXPECT_NEAR(int(t.LastFrame.Pixel(1000, 500) & 0xFF), 128 * 121 / 255, 1);
    ASSERT_TRUE(t.RunToEnd());
    EXPECT_TRUE(SamePixels(t.LastFrame, t.NewPic));
}

}  // namespace
}  // namespace ss::test
