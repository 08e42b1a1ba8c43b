#include "direct_player.h"
#include "trans_harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace ss::test {
namespace {

TEST(TransEngine, CutShowsTheNewPictureAndClearsRunningBeforeTheClosingFrame)
{
    TransHarness h(64, 48, 64, 48);
    std::vector<bool> runningAtFrame;
    h.OnShown = [&](const Bitmap32& frame) {
        runningAtFrame.push_back(h.Engine.Flags.TransRunning);
        EXPECT_TRUE(SamePixels(frame, h.NewPic));
    };
    ASSERT_TRUE(h.Start(0, 4000));
    EXPECT_TRUE(h.Engine.Flags.TransRunning);
    EXPECT_EQ(h.Engine.Flags.TransDuration, 4000);
    ASSERT_TRUE(h.RunToEnd());
    EXPECT_EQ(runningAtFrame, (std::vector<bool>{true, false}));
    EXPECT_EQ(h.Completions, 1);
    EXPECT_EQ(h.Clock.MsClock(), 0u);
}

TEST(TransEngine, EnginesKeepTheirOwnFlags)
{
    TransHarness a(64, 48, 64, 48), b(64, 48, 64, 48);
    ASSERT_TRUE(a.Start(5, 1000));
    ASSERT_TRUE(b.Start(5, 1000));
    a.RunUntil(100);
    b.RunUntil(100);
    a.Engine.Flags.TransSkip = true;
    ASSERT_TRUE(a.RunToEnd());
    EXPECT_TRUE(b.Engine.Flags.TransRunning);
    ASSERT_TRUE(b.RunToEnd());
    EXPECT_FALSE(a.Engine.Flags.TransRunning);
    EXPECT_FALSE(b.Engine.Flags.TransRunning);
    EXPECT_LT(a.Frames, 110);
    EXPECT_GE(b.Frames, 1000);
}

TEST(TransEngine, SecondTransitionAfterTheFirstCompleted)
{
    TransHarness h(64, 48, 64, 48);
    ASSERT_TRUE(h.Start(23, 500));
    ASSERT_TRUE(h.RunToEnd());
    h.Completions = 0;
    h.Engine.Flags.TransSkip = true;  // cleared by the start
    ASSERT_TRUE(h.Start(69, 500));
    EXPECT_FALSE(h.Engine.Flags.TransSkip);
    ASSERT_TRUE(h.RunToEnd());
    EXPECT_EQ(h.Completions, 1);
    EXPECT_TRUE(SamePixels(h.LastFrame, h.NewPic));
}

// What every frame of a transition shows, folded into one number.
constexpr uint64_t kDigestStart = 14695981039346656037u;
void Fold(uint64_t& digest, const Bitmap32& frame)
{
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x)
            digest = (digest ^ frame.Pixel(x, y)) * 1099511628211u;
    }
}

// The engine keeps a worker's pictures for the next transition. Whatever an earlier transition
// left in them must not show: every effect plays exactly as with fresh pictures, also when the
// old picture does not cover the new one or the size changes.
TEST(TransEngine, ReusedPicturesShowNothingOfTheLastTransition)
{
    struct Geometry {
        int NewWidth, NewHeight, OldWidth, OldHeight;
    };
    const auto record = [](DirectPlayer& player, int effect, const Bitmap32& newPic, const Bitmap32& oldPic) {
        uint64_t digest = kDigestStart;
        player.Play(effect, 100, newPic, oldPic, [&digest](const Bitmap32& frame) { Fold(digest, frame); });
        return digest;
    };
    for (const Geometry g : {Geometry{64, 48, 64, 48}, Geometry{64, 48, 40, 30}, Geometry{40, 30, 64, 48}}) {
        const Bitmap32 newPic = CodedPicture(kNewId, g.NewWidth, g.NewHeight);
        const Bitmap32 oldPic = CodedPicture(kOldId, g.OldWidth, g.OldHeight);
        for (int effect = 1; effect <= 120; ++effect) {
            SCOPED_TRACE(testing::Message() << effect << " at " << g.NewWidth << "x" << g.NewHeight << " from "
                                            << g.OldWidth << "x" << g.OldHeight);
            DirectPlayer reused, fresh;
            record(reused, effect, CodedPicture(kNewId, 64, 48), CodedPicture(3, 64, 48));
            EXPECT_EQ(record(reused, effect, newPic, oldPic), record(fresh, effect, newPic, oldPic));
        }
    }
}

// A screen that keeps each frame's pixels and gives back the ones it showed before sees what a
// screen that copies each frame sees: the worker draws every frame whole, or hands over a copy
// where the old picture leaves part of the frame to earlier frames.
TEST(TransEngine, AScreenThatSwapsFramesSeesWhatOneThatCopiesSees)
{
    for (const auto& [oldWidth, oldHeight] : {std::pair{64, 48}, std::pair{40, 30}}) {
        const Bitmap32 newPic = CodedPicture(kNewId, 64, 48);
        const Bitmap32 oldPic = CodedPicture(kOldId, oldWidth, oldHeight);
        for (int effect = 0; effect <= 120; ++effect) {
            SCOPED_TRACE(testing::Message() << effect << " from " << oldWidth << "x" << oldHeight);
            DirectPlayer copying, swapping;
            uint64_t copied = kDigestStart, swapped = kDigestStart;
            copying.Play(effect, 100, newPic, oldPic, [&](const Bitmap32& frame) { Fold(copied, frame); });
            Bitmap32 screen(64, 48);
            swapping.Play(effect, 100, newPic, oldPic, [&](Bitmap32& frame) {
                screen.SwapPixels(frame);
                Fold(swapped, screen);
            });
            EXPECT_EQ(copied, swapped);
        }
    }
}

// Frames that take far longer than the loops' sleeps must not stretch a time-driven effect.
TEST(TransEngine, TimeDrivenEffectsEndOnTimeWithSlowFrames)
{
    const int timeDriven[] = {1,  5,  9,  10, 11, 12, 13, 14, 16, 19, 20, 21, 23, 27, 33,
                              34, 36, 38, 41, 42, 47, 52, 56, 61, 62, 65, 68, 69, 70};
    for (int effect : timeDriven) {
        SCOPED_TRACE(effect);
        TransHarness h(64, 48, 64, 48);
        h.FrameCost = 37;
        ASSERT_TRUE(h.Start(effect, 1000));
        ASSERT_TRUE(h.RunToEnd());
        // The last loop frame starts before the end; it costs 37 ms, one sleep follows.
        EXPECT_LE(h.LastFrameTime, 1000u + 37 + 2);
        EXPECT_GE(h.LastFrameTime, 1000u);
        EXPECT_TRUE(SamePixels(h.LastFrame, h.NewPic));
    }
}

// On a display, effects whose frames show the time they are made at get one frame per refresh:
// none made in vain, none missed.
TEST(TransEngine, OnADisplayClockDrivenEffectsMakeOneFramePerRefresh)
{
    // Slide, unfold band, line drop, box, ellipse, shape, zoom, fade unfold, both fades.
    for (int effect : {1, 23, 65, 69, 71, 77, 103, 117, 115, 116}) {
        SCOPED_TRACE(effect);
        TransHarness h(64, 48, 64, 48, Pacing::Display);
        std::vector<uint32_t> shown;
        h.OnShown = [&](const Bitmap32&) { shown.push_back(h.Clock.MsClock()); };
        ASSERT_TRUE(h.Start(effect, 1000));
        ASSERT_TRUE(h.RunToEnd());
        shown.pop_back();  // the closing frame follows the last one at once
        ASSERT_GE(shown.size(), 50u);
        for (size_t k = 1; k < shown.size(); ++k)
            ASSERT_TRUE(shown[k] - shown[k - 1] == 16 || shown[k] - shown[k - 1] == 17) << "frame " << k;
    }
}

// Effects that step at a pace of their own keep it on a display, and so their duration.
TEST(TransEngine, OnADisplayStepEffectsKeepTheirPace)
{
    // Strips, Chaos Star, random lines, spiral sweep.
    for (int effect : {43, 85, 96, 101}) {
        SCOPED_TRACE(effect);
        TransHarness h(64, 48, 64, 48, Pacing::Display);
        ASSERT_TRUE(h.Start(effect, 1000));
        ASSERT_TRUE(h.RunToEnd());
        EXPECT_NEAR(double(h.LastFrameTime), 1000, 100);
    }
}

}  // namespace
}  // namespace ss::test
