// The overlays' cost: the pass over each frame with a logo, a two-line label, a clock and a
// calendar, the slide zoom with that pass at 1080p and 4K, and the rarer work: the clock's
// picture once a second, a label once per item, the calendar's face once a day.

#include "overlay_scene.h"

#include "render/caption_label.h"
#include "show/motion_loop.h"
#include "show/picture_layer.h"

#include <benchmark/benchmark.h>

namespace ss::bench {
namespace {

constexpr int64_t kFebruary14 = 1613313000000;  // 2021-02-14, 14:30 UTC

Bitmap32 Filled(int w, int h)
{
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, Argb(255, x & 255, y & 255, (x ^ y) & 255));
    return b;
}

// Every frame of a picture: all four overlays drawn over a 1080p frame, within one second.
void BM_OverlayPass(benchmark::State& state)
{
    OverlayScene scene(1920, 1080);
    Bitmap32 frame = Filled(1920, 1080);
    const LocalTime now = LocalTimeAt(kFebruary14);
    scene.DrawOver(frame, now);  // the clock's picture of this second exists
    for (auto _ : state) {
        scene.DrawOver(frame, now);
        benchmark::DoNotOptimize(frame.Bits());
    }
}
BENCHMARK(BM_OverlayPass)->Unit(benchmark::kMicrosecond);

// The slide zoom with drift and rotation, then every overlay, as the frame loop draws it.
void BM_MotionFrameWithOverlays(benchmark::State& state)
{
    const int W = int(state.range(0)), H = int(state.range(1));
    OverlayScene scene(W, H);
    Bitmap32 background(W, H), frame(W, H);
    background.Clear(0xFF203040);
    Rect place{(W - H * 3 / 2) / 2, 0, (W + H * 3 / 2) / 2, H};
    Bitmap32 picture = Filled(H * 3 / 2, H);
    picture.Filter = StretchFilter::Linear;
    const Bitmap32 layer = BuildPictureLayer(picture, place, false, true);
    Random random(1);
    MotionState m;
    const MotionFlags flags{true, true};
    BeginMotion(m, place, H, flags, random, 0);
    uint32_t now = 0;
    for (auto _ : state) {
        now += 16;
        UpdateMotion(m, now % 5000, 5000);
        DrawMotionFrame(frame, background, layer, m, place, flags);
        scene.DrawOver(frame, LocalTimeAt(kFebruary14 + now));
        benchmark::DoNotOptimize(frame.Bits());
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MotionFrameWithOverlays)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// A new second: the face and three turned hands composed, and the result drawn.
void BM_ClockRebuild(benchmark::State& state)
{
    OverlayScene scene(1920, 1080);
    Bitmap32 frame = Filled(1920, 1080);
    int64_t t = kFebruary14;
    for (auto _ : state) {
        t += 1000;
        scene.Clock->Render(frame, 1, 1000, LocalTimeAt(t));
        benchmark::DoNotOptimize(frame.Bits());
    }
}
BENCHMARK(BM_ClockRebuild)->Unit(benchmark::kMicrosecond);

// A new item's label: drawn into the frame and built as a layer from two more renderings.
void BM_LabelBuild(benchmark::State& state)
{
    OverlayScene scene(1920, 1080);
    Bitmap32 frame = Filled(1920, 1080);
    TBitmapOverlay label;
    for (auto _ : state) {
        DrawLabel(scene.Text, kTwoLineCaption, TwoLineLabelStyle(), frame, label);
        benchmark::DoNotOptimize(label.Bitmap.Bits());
    }
}
BENCHMARK(BM_LabelBuild)->Unit(benchmark::kMillisecond);

// A new day: the calendar's month with about fifty texts, each drawn twice.
void BM_CalendarFace(benchmark::State& state)
{
    OverlayScene scene(1920, 1080);
    int64_t t = kFebruary14;
    for (auto _ : state) {
        t += 86400000;
        scene.Calendar->Compose(LocalTimeAt(t));
        benchmark::DoNotOptimize(scene.Calendar->FaceLayer.Bitmap.Bits());
    }
}
BENCHMARK(BM_CalendarFace)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ss::bench
