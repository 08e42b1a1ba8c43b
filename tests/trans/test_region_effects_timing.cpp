#include "trans_harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace ss::test {
namespace {

// The time-driven effects of the ellipse, shape, zoom and fade-unfold families.
std::vector<int> TimeDrivenEffects()
{
    std::vector<int> effects;
    for (int effect = 71; effect <= 95; ++effect)
        if (effect != 85)  // the chaos star counts frames
            effects.push_back(effect);
    for (int effect = 103; effect <= 114; ++effect)
        effects.push_back(effect);
    for (int effect = 117; effect <= 120; ++effect)
        effects.push_back(effect);
    return effects;
}

// Frames far slower than the loops' sleeps must not stretch an effect, nor must a clock that
// wraps around during the transition.
TEST(RegionZoomFadeTiming, TimeDrivenEffectsEndOnTime)
{
    for (uint32_t start : {0u, 0xFFFFFF00u}) {
        for (int effect : TimeDrivenEffects()) {
            SCOPED_TRACE(testing::Message() << "effect " << effect << " from " << start);
            TransHarness t(64, 48, 64, 48);
            t.Clock.AdvanceTo(start);
            t.FrameCost = 37;
            ASSERT_TRUE(t.Start(effect, 1000));
            ASSERT_TRUE(t.RunToEnd());
            // The last loop frame starts before the end; it costs 37 ms and one sleep follows.
            // Loops that stop only after drawing a frame at p >= 1 add that frame.
            EXPECT_GE(t.LastFrameTime - start, 1000u);
            EXPECT_LE(t.LastFrameTime - start, 1000u + 2 * 37 + 2);
            EXPECT_TRUE(SamePixels(t.LastFrame, t.NewPic));
        }
    }
}

}  // namespace
}  // namespace ss::test
