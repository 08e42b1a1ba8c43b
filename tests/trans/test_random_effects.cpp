#include "direct_player.h"
#include "trans_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace ss::test {
namespace {

int IdOf(Color32 c)
{
    return int(c >> 22) & 3;
}

int CountNew(const Bitmap32& frame)
{
    int n = 0;
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x)
            n += IdOf(frame.Pixel(x, y)) == kNewId;
    return n;
}

// Each frame of the line patterns reveals exactly one whole line that was not there before,
// and together the lines cover the picture.
TEST(RandomEffects, LinesAreDrawnOnceEach)
{
    struct Case {
        int Effect;
        bool Horizontal;
        int Lines;
    };
    const int w = 64, h = 48;
    for (const Case c : {Case{96, true, h / 2}, Case{97, false, w / 4}}) {
        SCOPED_TRACE(c.Effect);
        TransHarness t(w, h, w, h);
        Bitmap32 previous = t.OldPic;
        std::vector<int> drawn(size_t(c.Lines), 0);
        bool wrongShape = false;
        t.OnShown = [&](const Bitmap32& frame) {
            if (t.Frames <= c.Lines) {
                // The line is the band of rows (or columns) that changed.
                for (int l = 0; l < c.Lines; ++l) {
                    const int x = c.Horizontal ? 0 : l * 4, y = c.Horizontal ? l * 2 : 0;
                    if (frame.Pixel(x, y) != previous.Pixel(x, y))
                        ++drawn[size_t(l)];
                }
                wrongShape |= CountNew(frame) - CountNew(previous) != (c.Horizontal ? 2 * w : 4 * h);
            }
            previous = frame;
        };
        ASSERT_TRUE(t.Start(c.Effect, 1000));
        ASSERT_TRUE(t.RunToEnd());
        EXPECT_EQ(t.Frames, c.Lines + 1);
        EXPECT_FALSE(wrongShape);
        EXPECT_EQ(drawn, std::vector<int>(size_t(c.Lines), 1));
    }
}

TEST(RandomEffects, LastLineIsFollowedByATwoMillisecondPause)
{
    TransHarness t(64, 48, 64, 48);
    uint32_t lastLineAt = 0;
    t.OnShown = [&](const Bitmap32&) {
        if (t.Frames == 24)
            lastLineAt = t.Clock.MsClock();
    };
    ASSERT_TRUE(t.Start(96, 1000));
    ASSERT_TRUE(t.RunToEnd());
    EXPECT_EQ(t.LastFrameTime, lastLineAt + 2);
    // The delays spread the lines over the duration.
    EXPECT_GE(lastLineAt, 900u);
    EXPECT_LE(lastLineAt, 1000u);
}

TEST(RandomEffects, PiecesPerFrame)
{
    struct Case {
        int Effect;
        int W, H;
        int Frames;  // of the pattern, without the closing frame
    };
    const Case cases[] = {
        {98, 64, 48, (13 * 13 + 11) / 12},  // h = 12: 169 cells, 12 a frame
        {99, 64, 48, (7 * 7 + 3) / 4},      // h = 6: 49 ellipses, 4 a frame
        {100, 64, 48, 121},                 // 11 x 11 grid points, one a frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Effect);
        TransHarness t(c.W, c.H, c.W, c.H);
        ASSERT_TRUE(t.Start(c.Effect, 2000));
        ASSERT_TRUE(t.RunToEnd());
        EXPECT_EQ(t.Frames, c.Frames + 1);
    }
}

// Random Rectangles fills the whole picture before the closing frame: the cells on the right
// and bottom edges are part of the list.
TEST(RandomEffects, RectanglesCoverThePicture)
{
    TransHarness t(97, 61, 97, 61);
    Bitmap32 previous, lastLoopFrame;
    t.OnShown = [&](const Bitmap32& frame) {
        lastLoopFrame = previous;
        previous = frame;
    };
    ASSERT_TRUE(t.Start(98, 1000));
    ASSERT_TRUE(t.RunToEnd());
    EXPECT_TRUE(SamePixels(lastLoopFrame, t.NewPic));
}

// On a display that shows fewer frames than the patterns take steps, the steps go on at their
// own pace without frames of their own: every frame shown is the one the pattern shows at that
// moment when each step has its frame, and the last is the same.
TEST(RandomEffects, StepsTheDisplayCannotShowMakeNoFrames)
{
    const Bitmap32 newPic = CodedPicture(kNewId, 64, 48), oldPic = CodedPicture(kOldId, 64, 48);
    for (int effect = 96; effect <= 100; ++effect) {
        SCOPED_TRACE(effect);
        std::multimap<uint32_t, Bitmap32> everyStep;
        DirectPlayer all;
        all.Play(effect, 1000, newPic, oldPic, [&](const Bitmap32& f) { everyStep.emplace(all.Clock.Now, f); });

        DirectPlayer some;
        some.Clock.ShowEvery = 3;
        int shown = 0, unknown = 0;
        Bitmap32 last;
        some.Play(effect, 1000, newPic, oldPic, [&](const Bitmap32& f) {
            ++shown;
            last = f;
            const auto [from, to] = everyStep.equal_range(some.Clock.Now);
            unknown += std::none_of(from, to, [&](const auto& e) { return SamePixels(e.second, f); });
        });
        EXPECT_EQ(unknown, 0);
        EXPECT_LT(shown, int(everyStep.size()) / 2);
        EXPECT_TRUE(SamePixels(last, newPic));
    }
}

TEST(RandomEffects, TinyPicturesEndAsCuts)
{
    for (int effect = 96; effect <= 100; ++effect) {
        SCOPED_TRACE(effect);
        TransHarness t(3, 3, 3, 3);
        ASSERT_TRUE(t.Start(effect, 1000));
        ASSERT_TRUE(t.RunToEnd());
        EXPECT_TRUE(SamePixels(t.LastFrame, t.NewPic));
    }
}

TEST(RandomEffects, FullHdRectangles)
{
    // h = 270: 73441 cells, 268 a frame.
    TransHarness t(1920, 1080, 1920, 1080);
    Bitmap32 previous = t.OldPic;
    std::vector<int> revealed;
    t.OnShown = [&](const Bitmap32& frame) {
        revealed.push_back(CountNew(frame) - CountNew(previous));
        previous = frame;
        if (t.Frames == 3)
            t.Engine.Flags.TransSkip = true;
    };
    ASSERT_TRUE(t.Start(98, 4000));
    ASSERT_TRUE(t.RunToEnd());
    ASSERT_EQ(revealed.size(), 4u);
    // Cells are 7 or 8 pixels wide and 4 high.
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(revealed[size_t(i)], 268 * 7 * 4 * 9 / 10);
        EXPECT_LE(revealed[size_t(i)], 268 * 8 * 4);
    }
    EXPECT_TRUE(SamePixels(t.LastFrame, t.NewPic));
}

}  // namespace
}  // namespace ss::test
