#include "core/row_bands.h"

#include "core/affine.h"
#include "core/bitmap32.h"
#include "core/pictures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ss {
namespace {

using test::Noise;

// Counts how often each row of [0, rows) was handed out, and checks every chunk lies inside
// the job.
struct RowTally {
    explicit RowTally(int rows) : Counts(size_t(rows)) {}
    void operator()(int top, int bottom, int jobTop, int jobBottom)
    {
        ASSERT_LE(jobTop, top);
        ASSERT_LT(top, bottom);
        ASSERT_LE(bottom, jobBottom);
        for (int y = top; y < bottom; ++y)
            ++Counts[size_t(y)];
    }
    bool EachOnce(int top, int bottom) const
    {
        for (int y = 0; y < int(Counts.size()); ++y) {
            if (Counts[size_t(y)] != (y >= top && y < bottom ? 1 : 0))
                return false;
        }
        return true;
    }
    std::vector<std::atomic<int>> Counts;
};

TEST(RowBands, HandsOutEveryRowOnce)
{
    struct Case {
        int Top, Bottom;
        int64_t RowPixels;
    };
    // Small jobs, a frame, few rows of huge width, one row, none.
    for (const Case c : {Case{0, 10, 10}, Case{5, 1085, 1920}, Case{0, 2160, 3840}, Case{1, 4, 1 << 20},
                         Case{7, 8, 1 << 22}, Case{9, 9, 1 << 22}}) {
        RowTally tally(2200);
        ForRowBands(c.Top, c.Bottom, c.RowPixels, [&](int top, int bottom) { tally(top, bottom, c.Top, c.Bottom); });
        EXPECT_TRUE(tally.EachOnce(c.Top, c.Bottom)) << c.Top << ".." << c.Bottom;
    }
}

// The frame loop and the transition worker share out their passes at the same time, and a
// pass may run inside another one's rows: each still gets all its rows, exactly once.
TEST(RowBands, SimultaneousAndNestedCallersEachGetTheirRows)
{
    constexpr int kRows = 1080;
    std::vector<std::unique_ptr<RowTally>> tallies;
    for (int i = 0; i < 2 * 20; ++i)
        tallies.push_back(std::make_unique<RowTally>(kRows));
    auto caller = [&](int first) {
        for (int i = first; i < first + 20; ++i) {
            RowTally& outer = *tallies[size_t(i)];
            ForRowBands(0, kRows, 1920, [&](int top, int bottom) {
                // Each chunk's rows again, as a nested pass.
                ForRowBands(top, bottom, 1 << 20, [&](int t, int b) { outer(t, b, top, bottom); });
            });
        }
    };
    std::thread other(caller, 20);
    caller(0);
    other.join();
    for (const auto& tally : tallies)
        EXPECT_TRUE(tally->EachOnce(0, kRows));
}

// A pass run inside another one's rows is never shared out: the reference for the same pass
// shared between two threads.
Bitmap32 Unshared(const std::function<void(Bitmap32&)>& draw, const Bitmap32& start)
{
    Bitmap32 frame(start);
    ForRowBands(0, 2, 1 << 20, [&](int top, int) {
        if (top == 0)
            draw(frame);
    });
    return frame;
}

TEST(RowBands, SharedPassesDrawTheSamePixels)
{
    const Bitmap32 background = Noise(1280, 720, 1);
    Bitmap32 picture = Noise(700, 500, 2);
    picture.Mode = DrawMode::Blend;
    picture.MasterAlpha = 200;
    picture.Filter = StretchFilter::Linear;
    Bitmap32 under = Noise(1280, 720, 3);
    const std::vector<std::function<void(Bitmap32&)>> draws = {
        [&](Bitmap32& f) { picture.DrawTransformed(f, Affine::Rotation(7, 350, 250).Then(Affine::Scaling(1.7, 1.6))); },
        [&](Bitmap32& f) {
            picture.DrawTo(f, Rect{-10, 3, 1250, 715});
        },  // enlarged, blended
        [&](Bitmap32& f) {
            background.DrawTo(f, Rect{0, 0, 640, 360});
        },                                             // reduced, copied
        [&](Bitmap32& f) { under.DrawTo(f, 3, -2); },  // plain copy
        [&](Bitmap32& f) {
            picture.DrawOver(under, f, Rect{0, 0, 1280, 720});
        },
        [&](Bitmap32& f) { f.AssignOpaque(under); },
    };
    for (size_t i = 0; i < draws.size(); ++i) {
        Bitmap32 shared(background);
        draws[i](shared);
        const Bitmap32 reference = Unshared(draws[i], background);
        ASSERT_EQ(shared.Width(), reference.Width());
        bool same = true;
        for (int y = 0; y < shared.Height() && same; ++y)
            for (int x = 0; x < shared.Width() && same; ++x)
                same = shared.Pixel(x, y) == reference.Pixel(x, y);
        EXPECT_TRUE(same) << "draw " << i;
    }
}

}  // namespace
}  // namespace ss
