// Background rendering at screen sizes: each gradient style, and a photo covering the screen.
// Arguments: style (1..8), size 0 = 1920x1080, 1 = 3840x2160.

#include "core/bitmap32.h"
#include "render/background_fill.h"
#include "render/background_picture.h"

#include <benchmark/benchmark.h>

namespace ss {
namespace {

struct FrameSize {
    int W, H;
};
constexpr FrameSize kSizes[] = {{1920, 1080}, {3840, 2160}};

void BM_FillBackground(benchmark::State& state)
{
    // range(1) picks the screen size and range(0) is the style passed to FillBackground.
    const FrameSize size = kSizes[state.range(1)];
    Bitmap32 background(size.W, size.H);
    for (auto _ : state) {
        FillBackground(background, int(state.range(0)), 0x00F01020, background.BoundsRect(), 0x0010F0E0);
        benchmark::DoNotOptimize(background.Bits());
    }
}
// ArgsProduct runs all 16 pairs of the eight styles and the two sizes.
BENCHMARK(BM_FillBackground)->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_CoverWithPhoto(benchmark::State& state)
{
    const FrameSize size = kSizes[state.range(0)];
    Bitmap32 background(size.W, size.H);
    // A 4000 x 3000 photo is larger than both screens, so every run must scale it down.
    Bitmap32 photo(4000, 3000);
    photo.Clear(0xFF806040);
    for (auto _ : state) {
        DrawBackgroundPicture(background, 3, photo);
        benchmark::DoNotOptimize(background.Bits());
    }
}
BENCHMARK(BM_CoverWithPhoto)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TileSmallPicture(benchmark::State& state)
{
    // range(0) alone selects the screen size here.
    const FrameSize size = kSizes[state.range(0)];
    Bitmap32 background(size.W, size.H);
    // The 64 x 48 picture is far smaller than the screen. At 1080p it fits 30 times across and
    // 22.5 times down.
    Bitmap32 tile(64, 48);
    tile.Clear(0x80806040);
    for (auto _ : state) {
        DrawBackgroundPicture(background, 0, tile);
        benchmark::DoNotOptimize(background.Bits());
    }
}
BENCHMARK(BM_TileSmallPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ss
