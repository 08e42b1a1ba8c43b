/*
 * Checks that every effect number ends on the whole new picture and that the engine honours its
 * skip and abort flags. The sizes test plays on the calling thread through a DirectPlayer; the
 * rest drive the engine through TransHarness, set flags from the OnShown callback, and check frame
 * counts, the final frame and that the completion action ran once.
 */
#include "direct_player.h"
#include "trans/effect_catalogue.h"
#include "trans_harness.h"

#include <gtest/gtest.h>

namespace ss::test {
namespace {

struct Sizes {
    int NewW, NewH, OldW, OldH;
};
// Equal sizes, a larger new picture, and a larger old picture.
constexpr Sizes kSizes[] = {{64, 48, 64, 48}, {97, 61, 64, 48}, {64, 48, 97, 61}};

// The whole new picture as the last frame of `effect`, played on the calling thread.
bool EndsOnTheNewPicture(int effect, int duration, const Sizes& s)
{
    const Bitmap32 newPic = CodedPicture(kNewId, s.NewW, s.NewH), oldPic = CodedPicture(kOldId, s.OldW, s.OldH);
    DirectPlayer player;
    Bitmap32 last;
    player.Play(effect, duration, newPic, oldPic, [&](const Bitmap32& frame) { last = frame; });
    return SamePixels(last, newPic);
}

// Every effect, random ones included, ends on the whole new picture, whatever the sizes.
TEST(AllEffects, LastFrameIsTheNewPicture)
{
    for (const Sizes& s : kSizes) {
        // The range from -1 to kEffectCount + 1 also covers numbers outside the catalogue.
        for (int effect = -1; effect <= kEffectCount + 1; ++effect) {
            SCOPED_TRACE(testing::Message() << "effect " << effect << " new " << s.NewW << "x" << s.NewH);
            EXPECT_TRUE(EndsOnTheNewPicture(effect, 500, s));
        }
    }
    // Through the engine: its worker ends, and the completion action runs once.
    for (int effect : {-1, 0, 1, kEffectCount + 1}) {
        SCOPED_TRACE(effect);
        TransHarness h(97, 61, 64, 48);
        ASSERT_TRUE(h.Start(effect, 500));
        ASSERT_TRUE(h.RunToEnd());
        EXPECT_TRUE(SamePixels(h.LastFrame, h.NewPic));
        EXPECT_EQ(h.Completions, 1);
        EXPECT_FALSE(h.Engine.Flags.TransRunning);
    }
}

TEST(AllEffects, DegeneratePicturesEndWithoutFault)
{
    // An empty new picture, an empty old picture, and very thin pictures.
    for (const Sizes& s : {Sizes{0, 0, 64, 48}, Sizes{1, 1, 0, 0}, Sizes{3, 200, 5, 5}, Sizes{200, 2, 5, 5}}) {
        for (int effect = 1; effect <= kEffectCount; ++effect) {
            SCOPED_TRACE(testing::Message() << "effect " << effect << " new " << s.NewW << "x" << s.NewH);
            EXPECT_TRUE(EndsOnTheNewPicture(effect, 300, s));
        }
    }
}

TEST(AllEffects, SkipEndsWithTheNewPictureAtOnce)
{
    for (int effect = 1; effect <= kEffectCount; ++effect) {
        SCOPED_TRACE(testing::Message() << "effect " << effect);
        TransHarness h(97, 61, 64, 48);
        int skippedAt = 0;
        h.OnShown = [&](const Bitmap32&) {
            // Set while the third frame is shown.
            if (h.Frames == 3) {
                h.Engine.Flags.TransSkip = true;
                skippedAt = h.Frames;
            }
        };
        ASSERT_TRUE(h.Start(effect, 4000));
        ASSERT_TRUE(h.RunToEnd());
        // skippedAt stays 0 if the effect showed fewer than three frames, so the count is checked
        // only when the skip happened; after it only one more frame may come.
        if (skippedAt) {
            EXPECT_EQ(h.Frames, skippedAt + 1);
        }
        EXPECT_TRUE(SamePixels(h.LastFrame, h.NewPic));
        EXPECT_EQ(h.Completions, 1);
    }
}

TEST(AllEffects, AbortWhileClosingPresentsNoClosingFrame)
{
    for (int effect = 1; effect <= kEffectCount; ++effect) {
        SCOPED_TRACE(testing::Message() << "effect " << effect);
        TransHarness h(64, 48, 64, 48);
        h.OnShown = [&](const Bitmap32&) {
            if (h.Frames == 2) {
                h.Engine.Flags.TransAbort = true;
                // With both flags set at the second frame, the count must not grow past two.
                h.Engine.Flags.TransNoFinalFrame = true;
            }
        };
        ASSERT_TRUE(h.Start(effect, 4000));
        ASSERT_TRUE(h.RunToEnd());
        EXPECT_LE(h.Frames, 2);
        EXPECT_EQ(h.Completions, 1);
        EXPECT_FALSE(h.Engine.Flags.TransRunning);
    }
}

}  // namespace
}  // namespace ss::test
