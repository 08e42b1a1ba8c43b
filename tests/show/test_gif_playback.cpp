/*
 * Checks GIF frame timing. Animation builds a 1×1 animation with the given per-frame delays.
 * FrameAt loads it into a GifPlayback, calls AdvanceGifFrame at each tick up to a time, and reads
 * the current frame. The tests show that a frame changes after its own delay whatever the tick
 * step, that a non-looping animation stays on its last frame, and that a zero delay lasts one
 * tick.
 */
#include "show/gif_playback.h"

#include <gtest/gtest.h>

#include <memory>

namespace ss {
namespace {

std::shared_ptr<GifAnimation> Animation(std::vector<int> delays, bool loops)
{
    auto a = std::make_shared<GifAnimation>();
    a->Width = a->Height = 1;
    a->Loops = loops;
    for (int d : delays) {
        GifFrame f;
        f.Bounds = {0, 0, 1, 1};
        f.Indices = {0};
        f.DelayMs = d;
        a->Frames.push_back(f);
    }
    return a;
}

// The frame on screen at `at` ms when the loop ticks every `step` ms.
int FrameAt(std::shared_ptr<GifAnimation> a, uint32_t step, uint32_t at)
{
    GifPlayback gif;
    gif.Load(a, 0);
    // Ticks at step, 2·step, … up to and including `at`, e.g. step 50 and at 150 gives ticks at
    // 50, 100 and 150.
    for (uint32_t t = step; t <= at; t += step)
        AdvanceGifFrame(gif, t);
    return gif.GifFrameIndex;
}

TEST(GifPlayback, FramesKeepTheirOwnDelaysWhateverTheTickRate)
{
    const auto looping = Animation({100, 100, 100}, true);
    const auto once = Animation({100, 100, 100}, false);
    for (uint32_t step : {1u, 16u, 50u}) {
        EXPECT_EQ(FrameAt(looping, step, 150), 1) << step;
        EXPECT_EQ(FrameAt(looping, step, 250), 2) << step;
        EXPECT_EQ(FrameAt(looping, step, 350), 0) << step;
        EXPECT_EQ(FrameAt(once, step, 350), 2) << step;
        EXPECT_EQ(FrameAt(once, step, 5000), 2) << step;
    }
}

TEST(GifPlayback, AFrameWithoutDelayLastsOneTick)
{
    const auto a = Animation({0, 0, 100}, true);
    EXPECT_EQ(FrameAt(a, 16, 16), 1);
    EXPECT_EQ(FrameAt(a, 16, 32), 2);
}

}  // namespace
}  // namespace ss
