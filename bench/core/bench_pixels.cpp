// Pixel paths against memcpy and pixman, measured in the same run: full-frame copy, source-over
// blend, crossfade, bilinear downscale and a slightly turned, enlarged layer.
// Arguments: 0 = 1920x1080, 1 = 3840x2160.

#include "core/bitmap32.h"
#include "core/random.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <utility>

namespace ss {
namespace {

struct FrameSize {
    int W, H;
};
constexpr FrameSize kSizes[] = {{1920, 1080}, {3840, 2160}};

FrameSize SizeOf(const benchmark::State& state)
{
    // The index is unchecked; PIXEL_BENCH registers only arguments 0 and 1.
    return kSizes[state.range(0)];
}

// Pictures with a spread of alphas (straight) and an opaque screen frame.
Bitmap32 Translucent(int w, int h)
{
    Bitmap32 b(w, h);
    Random r(1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, r.NextU32());
    return b;
}

Bitmap32 Opaque(int w, int h)
{
    Bitmap32 b = Translucent(w, h);
    b.ForceAlpha();
    return b;
}

// pixman works on premultiplied pixels: this turns a straight picture into one.
Bitmap32 Premultiplied(const Bitmap32& b)
{
    // Works on a copy, scaling each channel by its alpha with truncation: alpha 128 and red 200
    // give 200*128/255 = 100.
    Bitmap32 p = b;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) {
            const Color32 c = p.Pixel(x, y);
            const uint32_t a = AlphaOf(c);
            p.SetPixel(x, y, Argb(a, RedOf(c) * a / 255, GreenOf(c) * a / 255, BlueOf(c) * a / 255));
        }
    return p;
}

pixman_image_t* Wrap(Bitmap32& b)
{
    // The pixman image shares the bitmap's pixels with a stride of width*4 bytes, so the bitmap
    // must outlive it; each benchmark unrefs its images before its bitmaps go out of scope.
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, b.Width(), b.Height(), b.Bits(), b.Width() * 4);
}

// pixman's transform maps destination points to source points, so the forward map is inverted
// first. Only the two affine rows are filled; the third row stays identity, and sampling is
// bilinear.
void SetMap(pixman_image_t* image, const Affine& forward)
{
    Affine inv;
    forward.Invert(inv);
    pixman_f_transform f;
    pixman_f_transform_init_identity(&f);
    f.m[0][0] = inv.A, f.m[0][1] = inv.B, f.m[0][2] = inv.C;
    f.m[1][0] = inv.D, f.m[1][1] = inv.E, f.m[1][2] = inv.F;
    pixman_transform t;
    pixman_transform_from_pixman_f_transform(&t, &f);
    pixman_image_set_transform(image, &t);
    pixman_image_set_filter(image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
}

void Finish(benchmark::State& state, const Bitmap32& dst)
{
    // Counts every pixel of the frame once per iteration, so the reported rate is pixels per
    // second.
    state.SetItemsProcessed(state.iterations() * int64_t(dst.Width()) * dst.Height());
}

// --- full-frame copy ---

void Memcpy(benchmark::State& state)
{
    const auto [w, h] = SizeOf(state);
    const Bitmap32 src = Opaque(w, h);
    Bitmap32 dst(w, h);
    for (auto _ : state) {
        // The floor for a full-frame copy, against which OpaqueCopy's DrawTo is measured.
        std::memcpy(dst.Bits(), src.Bits(), size_t(w) * h * 4);
        benchmark::DoNotOptimize(dst.Bits());
        benchmark::ClobberMemory();
    }
    Finish(state, dst);
}

void OpaqueCopy(benchmark::State& state)
{
    const auto [w, h] = SizeOf(state);
    const Bitmap32 src = Opaque(w, h);
    Bitmap32 dst(w, h);
    for (auto _ : state) {
        src.DrawTo(dst, 0, 0);
        benchmark::DoNotOptimize(dst.Bits());
        benchmark::ClobberMemory();
    }
    Finish(state, dst);
}

// --- source-over and crossfade ---

void PixmanOver(benchmark::State& state)
{
    const auto [w, h] = SizeOf(state);
    // pixman gets the premultiplied form of the same translucent picture that BlendOver draws
    // straight.
    Bitmap32 src = Premultiplied(Translucent(w, h));
    Bitmap32 dst = Opaque(w, h);
    pixman_image_t* s = Wrap(src);
    pixman_image_t* d = Wrap(dst);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, 0, 0, w, h);
        benchmark::DoNotOptimize(dst.Bits());
        benchmark::ClobberMemory();
    }
    pixman_image_unref(s);
    pixman_image_unref(d);
    Finish(state, dst);
}

void BlendOver(benchmark::State& state)
{
    const auto [w, h] = SizeOf(state);
    Bitmap32 src = Translucent(w, h);
    src.Mode = DrawMode::Blend;
    Bitmap32 dst = Opaque(w, h);
    for (auto _ : state) {
        src.DrawTo(dst, 0, 0);
        benchmark::DoNotOptimize(dst.Bits());
        benchmark::ClobberMemory();
    }
    Finish(state, dst);
}

void Crossfade(benchmark::State& state)
{
    const auto [w, h] = SizeOf(state);
    Bitmap32 src = Opaque(w, h);
    src.Mode = DrawMode::Blend;
    // All source alphas are forced opaque, so any translucency in this blend comes from
    // MasterAlpha alone.
    src.MasterAlpha = 100;
    Bitmap32 dst = Opaque(w, h);
    for (auto _ : state) {
        src.DrawTo(dst, 0, 0);
        benchmark::DoNotOptimize(dst.Bits());
        benchmark::ClobberMemory();
    }
    Finish(state, dst);
}

// --- bilinear downscale of a 4000x3000 photo to the frame ---

void PixmanScale(benchmark::State& state)
{
    const auto [w, h] = SizeOf(state);
    Bitmap32 src = Opaque(4000, 3000);
    Bitmap32 dst(w, h);
    pixman_image_t* s = Wrap(src);
    pixman_image_t* d = Wrap(dst);
    // At 1080p the factors are 1920/4000 = 0.48 and 1080/3000 = 0.36, so the aspect ratio is not
    // kept.
    SetMap(s, Affine::Scaling(double(w) / 4000, double(h) / 3000));
    // PAD takes edge pixels for samples past the border, so the bilinear filter does not mix
    // transparent black into the frame's edge.
    pixman_image_set_repeat(s, PIXMAN_REPEAT_PAD);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, w, h);
        benchmark::DoNotOptimize(dst.Bits());
        benchmark::ClobberMemory();
    }
    pixman_image_unref(s);
    pixman_image_unref(d);
    Finish(state, dst);
}

void Scale(benchmark::State& state)
{
    const auto [w, h] = SizeOf(state);
    Bitmap32 src = Opaque(4000, 3000);
    // Linear filtering, to match pixman's bilinear filter in PixmanScale.
    src.Filter = StretchFilter::Linear;
    Bitmap32 dst(w, h);
    for (auto _ : state) {
        // Stretches the whole 4000x3000 source into the full frame rectangle.
        src.DrawTo(dst, MakeRect(0, 0, w, h));
        benchmark::DoNotOptimize(dst.Bits());
        benchmark::ClobberMemory();
    }
    Finish(state, dst);
}

// --- a frame-sized layer turned by 3 degrees and enlarged by 5 %, blended ---

Affine Motion(int w, int h)
{
    // The translations bracket the 1.05 scaling so that it acts about the frame's centre, (960,
    // 540) at 1080p, the same point the rotation turns around.
    return Affine::Rotation(3, w / 2.0, h / 2.0)
        .Then(Affine::Translation(-w / 2.0, -h / 2.0))
        .Then(Affine::Scaling(1.05, 1.05))
        .Then(Affine::Translation(w / 2.0, h / 2.0));
}

void PixmanAffine(benchmark::State& state)
{
    const auto [w, h] = SizeOf(state);
    Bitmap32 src = Opaque(w, h);
    Bitmap32 dst = Opaque(w, h);
    pixman_image_t* s = Wrap(src);
    pixman_image_t* d = Wrap(dst);
    // SetMap inverts this map, while AffineDraw passes the same forward map straight to
    // DrawTransformed.
    SetMap(s, Motion(w, h));
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, 0, 0, w, h);
        benchmark::DoNotOptimize(dst.Bits());
        benchmark::ClobberMemory();
    }
    pixman_image_unref(s);
    pixman_image_unref(d);
    Finish(state, dst);
}

void AffineDraw(benchmark::State& state)
{
    const auto [w, h] = SizeOf(state);
    const Bitmap32 src = Opaque(w, h);
    Bitmap32 dst = Opaque(w, h);
    const Affine m = Motion(w, h);
    for (auto _ : state) {
        src.DrawTransformed(dst, m);
        benchmark::DoNotOptimize(dst.Bits());
        benchmark::ClobberMemory();
    }
    Finish(state, dst);
}

// Runs each benchmark at both frame sizes, timed by wall clock and reported in milliseconds.
#define PIXEL_BENCH(fn) BENCHMARK(fn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()
PIXEL_BENCH(Memcpy);
PIXEL_BENCH(OpaqueCopy);
PIXEL_BENCH(PixmanOver);
PIXEL_BENCH(BlendOver);
PIXEL_BENCH(Crossfade);
PIXEL_BENCH(PixmanScale);
PIXEL_BENCH(Scale);
PIXEL_BENCH(PixmanAffine);
PIXEL_BENCH(AffineDraw);

}  // namespace
}  // namespace ss
