#pragma once
// Row kernels behind Bitmap32's drawing: a portable set and, on x86-64 processors that have
// it, an AVX2 set chosen at run time. Both give identical pixels (pixel_math.h).

#include "core/bitmap32.h"

#include <cstdint>

namespace ss {

// One output column of a scaled row: blend source pixels X and X+1 with weight Fx (0..128)
// towards X+1. Fx is 0 wherever X+1 lies outside the drawn source area.
struct LinearTap {
    int32_t X;
    int32_t Fx;
};

// A walk through a source picture in 16.16 fixed-point pixel-index coordinates (pixel i has
// its centre at i): sample k lies at (U + k*DU, V + k*DV).
struct SourceWalk {
    const Color32* Bits;
    int Width;
    int Height;
    int32_t U, V, DU, DV;
    // Pixel offset of the point the next output row samples instead (a prefetch hint).
    int64_t NextRowOffset;
};

struct PixelKernels {
    // dst[i] = BlendPixel(under[i], src[i], master); dst may be under
    void (*BlendRow)(Color32* dst, const Color32* under, const Color32* src, int n, uint32_t master);
    // out[i] = bilinear sample of rows `top` and `bottom` (vertical weight fy) at taps[i]
    void (*LinearRow)(Color32* out, const Color32* top, const Color32* bottom, uint32_t fy, const LinearTap* taps,
                      int n);
    // out[i] = bilinear sample along the walk, neighbours clamped to the picture's edges
    void (*WalkRow)(Color32* out, const SourceWalk& walk, int n);
};

const PixelKernels& Kernels();

// Forces the portable kernels (also when SCREENSHOW_PORTABLE_PIXELS=1 is set in the
// environment), so tests can hold the vector kernels against them.
void UsePortableKernels(bool portable);

const PixelKernels& PortableKernels();
// Null when the processor or the build has no AVX2.
const PixelKernels* Avx2Kernels();

}  // namespace ss
