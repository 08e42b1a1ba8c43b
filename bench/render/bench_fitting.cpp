// Putting a decoded photo on screen: the fitted draw of every picture, and the masked variant.
// Argument: size 0 = 1920x1080, 1 = 3840x2160.

#include "core/bitmap32.h"
#include "core/random.h"
#include "render/fitting.h"
#include "render/fitting_draw_scaled.h"

#include <benchmark/benchmark.h>

namespace ss {
namespace {

struct FrameSize {
    int W, H;
};
constexpr FrameSize kSizes[] = {{1920, 1080}, {3840, 2160}};

Bitmap32 Photo()
{
    Bitmap32 b(4000, 3000);
    Random r(1);
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            b.SetPixel(x, y, r.NextU32() | 0xFF000000);
    return b;
}

void BM_DrawFittedPhoto(benchmark::State& state)
{
    const FrameSize size = kSizes[state.range(0)];
    Bitmap32 screen(size.W, size.H);
    Bitmap32 photo = Photo();
    Random random(1);
    const Rect rect = FitPicture(FitToScreen, size.W, size.H, photo.Width(), photo.Height(), random);
    for (auto _ : state) {
        DrawScaled(photo, screen, rect, false, false, nullptr);
        benchmark::DoNotOptimize(screen.Bits());
    }
}
BENCHMARK(BM_DrawFittedPhoto)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The mask step of an item: the photo masked at its own size, as the picture is before fitting.
void BM_MaskPhoto(benchmark::State& state)
{
    Bitmap32 photo = Photo();
    Bitmap32 mask(800, 600);
    mask.Clear(0xFF909090);
    Bitmap32 masked(photo.Width(), photo.Height());
    for (auto _ : state) {
        DrawScaled(photo, masked, masked.BoundsRect(), true, true, &mask);
        benchmark::DoNotOptimize(masked.Bits());
    }
}
BENCHMARK(BM_MaskPhoto)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ss
