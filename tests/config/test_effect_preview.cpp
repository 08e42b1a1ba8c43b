#include "config/effect_preview.h"
#include "config/preview_pictures.h"

#include "core/clock.h"
#include "core/queue_invoker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace ss {
namespace {

bool Same(const Bitmap32& a, const Bitmap32& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    return std::memcmp(a.Bits(), b.Bits(), size_t(a.Width()) * size_t(a.Height()) * sizeof(Color32)) == 0;
}

// The preview on a virtual clock: the timer ticks every 200 ms and the worker's hand-overs run
// as the main thread would run them.
struct PreviewDriver {
    VirtualClock clock;
    QueueInvoker invoker{clock};
    std::vector<std::pair<uint32_t, Bitmap32>> frames;  // time shown, frame
    EffectPreview preview{clock, invoker, [this](const Bitmap32& f) { frames.emplace_back(clock.MsClock(), f); }};
    int selected = -1;

    ~PreviewDriver()
    {
        // A worker still waiting for its hand-over is let go, as the closing dialog does.
        while (preview.Running())
            Step(clock.MsClock() + 10);
    }

    // Runs every hand-over and wake-up up to `until`, with the preview timer.
    void Step(uint32_t until)
    {
        for (;;) {
            clock.WaitUntilIdle();
            if (invoker.RunPending() > 0)
                continue;
            uint32_t wake = 0;
            const uint32_t tick = (clock.MsClock() / EffectPreview::kTimerInterval + 1) * EffectPreview::kTimerInterval;
            const bool sleeper = clock.NextWake(wake) && int32_t(wake - tick) < 0;
            const uint32_t next = sleeper ? wake : tick;
            if (int32_t(next - until) > 0)
                break;
            clock.AdvanceTo(next);
            if (!sleeper)
                preview.OnTimer(selected);
        }
        clock.AdvanceTo(until);
    }
    void RunFor(uint32_t ms) { Step(clock.MsClock() + ms); }
};

TEST(EffectPreview, StartsOnlyAfterAClickWithAnEffectSelected)
{
    PreviewDriver d;
    EXPECT_TRUE(Same(d.preview.OpeningPicture(), EveningPicture()));
    d.selected = 4;
    d.RunFor(1000);
    EXPECT_TRUE(d.frames.empty()) << "no click";
    d.selected = -1;
    d.preview.OnListClick();
    d.RunFor(1000);
    EXPECT_TRUE(d.frames.empty()) << "nothing selected";
    d.selected = 4;
    const uint32_t selectedAt = d.clock.MsClock();
    d.RunFor(1000);
    ASSERT_FALSE(d.frames.empty()) << "the click is still pending";
    EXPECT_LE(d.frames.front().first, selectedAt + EffectPreview::kTimerInterval);
}

TEST(EffectPreview, AlternatesThePicturesForOneSecondEach)
{
    PreviewDriver d;
    d.selected = 114;  // Crossfade
    for (const Bitmap32& expected : {DayPicture(), EveningPicture(), DayPicture()}) {
        d.frames.clear();
        d.preview.OnListClick();
        d.RunFor(2000);
        ASSERT_FALSE(d.frames.empty());
        EXPECT_TRUE(Same(d.frames.back().second, expected));
        const uint32_t took = d.frames.back().first - d.frames.front().first;
        EXPECT_GE(took, 900u);
        EXPECT_LE(took, 1100u);
        EXPECT_FALSE(d.preview.Running());
    }
}

// Two quick clicks while a preview runs: it stops, and the next preview is the effect selected
// when the timer finds the engine idle.
TEST(EffectPreview, AClickStopsTheRunningPreviewAndTheLastSelectionPlays)
{
    PreviewDriver d;
    d.selected = 22;  // Unfold From Left
    d.preview.OnListClick();
    d.RunFor(400);
    ASSERT_TRUE(d.preview.Running());
    d.preview.OnListClick();
    d.selected = 5;  // Slide From Right
    d.preview.OnListClick();
    d.selected = 114;  // Crossfade
    d.frames.clear();
    d.RunFor(150);
    EXPECT_FALSE(d.preview.Running()) << "the running preview stopped";
    ASSERT_FALSE(d.frames.empty());
    EXPECT_TRUE(Same(d.frames.back().second, DayPicture())) << "it ends on its whole new picture";

    d.frames.clear();
    d.RunFor(2000);
    ASSERT_GT(d.frames.size(), 3u);
    // A crossfade's middle frame is neither picture anywhere; the two wipes' frames are both.
    const Bitmap32& middle = d.frames[d.frames.size() / 2].second;
    const Bitmap32 day = DayPicture(), evening = EveningPicture();
    int mixed = 0;
    for (int y = 0; y < kPreviewHeight; ++y)
        for (int x = 0; x < kPreviewWidth; ++x)
            mixed += middle.Pixel(x, y) != day.Pixel(x, y) && middle.Pixel(x, y) != evening.Pixel(x, y);
    EXPECT_GT(mixed, kPreviewWidth * kPreviewHeight / 2);
    EXPECT_TRUE(Same(d.frames.back().second, EveningPicture()));
}

TEST(EffectPreview, SamplePicturesDifferAlmostEverywhere)
{
    const Bitmap32 day = DayPicture(), evening = EveningPicture();
    ASSERT_EQ(day.Width(), kPreviewWidth);
    ASSERT_EQ(evening.Height(), kPreviewHeight);
    int differ = 0;
    for (int y = 0; y < kPreviewHeight; ++y)
        for (int x = 0; x < kPreviewWidth; ++x)
            differ += day.Pixel(x, y) != evening.Pixel(x, y);
    EXPECT_GT(differ, kPreviewWidth * kPreviewHeight * 95 / 100);
}

}  // namespace
}  // namespace ss
