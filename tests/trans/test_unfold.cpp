#include "trans_harness.h"

#include <gtest/gtest.h>

#include <functional>

namespace ss::test {
namespace {

constexpr int W = 64, H = 48;

// Each pixel shows the new or the old picture in place, the new one exactly where `isNew`.
void ExpectInPlace(const Bitmap32& frame, const std::function<bool(int x, int y)>& isNew)
{
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x)
            ASSERT_EQ(frame.Pixel(x, y), Coded(isNew(x, y) ? kNewId : kOldId, x, y)) << x << "," << y;
    }
}

TEST(UnfoldEffects, WipesAtHalfTime)
{
    struct Case {
        int Effect;
        std::function<bool(int, int)> IsNew;
    };
    const Case cases[] = {
        {23, [](int x, int) { return x < W / 2; }},                             // Unfold From Left
        {26, [](int, int y) { return y >= H / 2; }},                            // Unfold From Bottom
        {27, [](int x, int y) { return x < W / 2 && y < H / 2; }},              // Unfold From Up Left
        {29, [](int x, int y) { return x >= W / 2 && y >= H / 2; }},            // Unfold From Bottom Right
        {31, [](int x, int) { return x < W / 4 || x >= 3 * W / 4; }},           // Unfold From Both Sides
        {39, [](int x, int y) { return x < W / 2 ? y < H / 2 : y >= H / 2; }},  // Vertical Two Part
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Effect);
        TransHarness h(W, H, W, H);
        ASSERT_TRUE(h.Start(c.Effect, 1000));
        h.RunUntil(500);
        ASSERT_EQ(h.LastFrameTime, 500u);
        ExpectInPlace(h.LastFrame, c.IsNew);
        ASSERT_TRUE(h.RunToEnd());
    }
}

TEST(UnfoldEffects, HorizontalLinesFromLeftCompleteOddRowsFirst)
{
    TransHarness h(W, H, W, H);
    ASSERT_TRUE(h.Start(47, 1000));
    // Rows are Ceil(48 / 32) = 2 pixels; the odd ones take D/2, the even ones travel 2W in D
    // and only reach the picture at D/2.
    h.RunUntil(500);
    ASSERT_EQ(h.LastFrameTime, 500u);
    ExpectInPlace(h.LastFrame, [](int, int y) { return y % 4 < 2; });
    h.RunUntil(750);
    ExpectInPlace(h.LastFrame, [](int x, int y) { return y % 4 < 2 || x < W / 2; });
    ASSERT_TRUE(h.RunToEnd());
}

TEST(UnfoldEffects, VerticalLinesFromSidesLayStripsFrameByFrame)
{
    // n = 16 frames; strips Ceil(64 / 16 / 2) = 2 wide move 4 pixels a frame; delay D / n.
    TransHarness h(W, H, W, H);
    std::vector<uint32_t> times;
    h.OnShown = [&](const Bitmap32&) { times.push_back(h.Clock.MsClock()); };
    ASSERT_TRUE(h.Start(43, 1000));
    h.RunUntil(3 * 62);
    ASSERT_EQ(h.LastFrameTime, 3u * 62);
    ExpectInPlace(h.LastFrame, [](int x, int) { return x < 16 ? x % 4 < 2 : x >= 48 && x % 4 >= 2; });
    ASSERT_TRUE(h.RunToEnd());
    // 15 frames of the loop (the 16th step finds the strips spent), then the closing frame.
    ASSERT_EQ(times.size(), 16u);
    EXPECT_EQ(times[14], 14u * 62);
}

TEST(UnfoldEffects, LinePatternOnATinyPictureEndsAtOnce)
{
    for (int effect : {43, 44, 57, 63, 64}) {
        SCOPED_TRACE(effect);
        TransHarness h(7, 3, 7, 3);
        ASSERT_TRUE(h.Start(effect, 1000));
        ASSERT_TRUE(h.RunToEnd());
        EXPECT_EQ(h.Frames, 1);
        EXPECT_TRUE(SamePixels(h.LastFrame, h.NewPic));
    }
}

TEST(UnfoldEffects, FullHdFrames)
{
    TransHarness h(1920, 1080, 1920, 1080);
    h.FrameCost = 98;                // with the 2 ms delay, a frame every 100 ms
    ASSERT_TRUE(h.Start(33, 1000));  // Unfold From All Corners
    h.RunUntil(500);
    ASSERT_EQ(h.LastFrameTime, 500u);
    EXPECT_EQ(h.LastFrame.Pixel(0, 0), Coded(kNewId, 0, 0));
    EXPECT_EQ(h.LastFrame.Pixel(1919, 1079), Coded(kNewId, 1919, 1079));
    EXPECT_EQ(h.LastFrame.Pixel(470, 260), Coded(kNewId, 470, 260));
    EXPECT_EQ(h.LastFrame.Pixel(490, 280), Coded(kOldId, 490, 280));
    EXPECT_EQ(h.LastFrame.Pixel(960, 540), Coded(kOldId, 960, 540));
    ASSERT_TRUE(h.RunToEnd());
    EXPECT_TRUE(SamePixels(h.LastFrame, h.NewPic));
}

}  // namespace
}  // namespace ss::test
