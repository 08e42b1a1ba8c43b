/*
 * Checks the line-drop effects 65 to 68 at half time. The part already reached shows the new
 * picture as it is, and every pixel beyond the edge repeats the new picture's edge column or row,
 * so no old pixel is visible. A Full HD run checks two rows the same way and that the last frame
 * is the new picture.
 */
#include "trans_harness.h"

#include <gtest/gtest.h>

namespace ss::test {
namespace {

constexpr int W = 64, H = 48;

TEST(LineDropEffects, EdgeLineIsStretchedOverThePartNotYetReached)
{
    struct Case {
        int Effect;
        int Edge;  // column or row of the edge at half time
    };
    // 65 wipes left to right, 66 right to left, 67 top to bottom, 68 bottom to top.
    for (const Case& c : {Case{65, W / 2}, Case{66, W / 2}, Case{67, H / 2}, Case{68, H / 2}}) {
        SCOPED_TRACE(c.Effect);
        TransHarness h(W, H, W, H);
        ASSERT_TRUE(h.Start(c.Effect, 1000));
        h.RunUntil(500);
        ASSERT_EQ(h.LastFrameTime, 500u);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                Color32 expected = Coded(kNewId, x, y);
                // With W = 64 the edge of 65 is column 32: pixel (40, y) must hold the new
                // picture's (32, y), while (31, y) holds its own.
                if (c.Effect == 65 && x >= c.Edge)
                    expected = Coded(kNewId, c.Edge, y);
                if (c.Effect == 66 && x < c.Edge)
                    expected = Coded(kNewId, c.Edge, y);
                if (c.Effect == 67 && y >= c.Edge)
                    expected = Coded(kNewId, x, c.Edge);
                if (c.Effect == 68 && y < c.Edge)
                    expected = Coded(kNewId, x, c.Edge);
                ASSERT_EQ(h.LastFrame.Pixel(x, y), expected) << x << "," << y;
            }
        }
        ASSERT_TRUE(h.RunToEnd());
    }
}

TEST(LineDropEffects, FullHdFrames)
{
    TransHarness h(1920, 1080, 1920, 1080);
    // Even with each frame costing 98 ms, a frame is expected to be shown at exactly 500 ms.
    h.FrameCost = 98;
    ASSERT_TRUE(h.Start(67, 1000));
    h.RunUntil(500);
    ASSERT_EQ(h.LastFrameTime, 500u);
    EXPECT_EQ(h.LastFrame.Pixel(100, 539), Coded(kNewId, 100, 539));
    // Row 1079 lies past the edge row 540, so it repeats row 540, while row 539 is already reached
    // and shows itself.
    EXPECT_EQ(h.LastFrame.Pixel(100, 1079), Coded(kNewId, 100, 540));
    ASSERT_TRUE(h.RunToEnd());
    EXPECT_TRUE(SamePixels(h.LastFrame, h.NewPic));
}

}  // namespace
}  // namespace ss::test
