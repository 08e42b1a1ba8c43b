#pragma once
// The per-pixel arithmetic every drawing path shares. The vector kernels reproduce these
// formulas bit for bit, so a picture looks the same whichever path drew it.

#include "core/bitmap32.h"

#include <cstdint>

namespace ss {

// round(x / 255) for 0 <= x <= 255 * 255, without a division.
constexpr uint32_t Div255(uint32_t x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Straight-alpha source-over of `src` onto `dst`, the source alpha scaled by `master` (0..255).
// Over an opaque destination this is the plain weighted mix Div255(s*a + d*(255-a)).
constexpr Color32 BlendPixel(Color32 dst, Color32 src, uint32_t master)
{
    const uint32_t sa = Div255(AlphaOf(src) * master);
    if (sa == 0)
        return dst;
    // The two cases below are what the general formulas give exactly; they are taken early
    // because pictures are mostly opaque and are usually drawn first onto cleared bitmaps.
    if (sa == 255)
        return src;
    const uint32_t da = AlphaOf(dst);
    if (da == 0)
        return (src & 0x00FFFFFFu) | (sa << 24);
    if (da == 255) {
        auto mix = [&](int shift) {
            return Div255(((src >> shift) & 0xFF) * sa + ((dst >> shift) & 0xFF) * (255 - sa));
        };
        return Argb(255, mix(16), mix(8), mix(0));
    }
    // Translucent destination: the covered share of the destination weighs w, the result
    // alpha is sa + w and the colours are un-premultiplied again with rounding.
    const uint32_t w = Div255(da * (255 - sa));
    const uint32_t ra = sa + w;
    auto mix = [&](int shift) { return (((src >> shift) & 0xFF) * sa + ((dst >> shift) & 0xFF) * w + ra / 2) / ra; };
    return Argb(ra, mix(16), mix(8), mix(0));
}

// Bilinear filter weights carry 7 fractional bits (0..128), as do the fixed-point source
// coordinates' filter fractions; the four products then fit 16-bit vector lanes.
constexpr int kFilterBits = 7;
constexpr int kFilterOne = 1 << kFilterBits;

// Filtered value of four neighbours p00 (top left), p01 (top right), p10, p11, with horizontal
// weight fx and vertical weight fy in 0..128 towards the right and bottom neighbours.
constexpr Color32 BilinearPixel(Color32 p00, Color32 p01, Color32 p10, Color32 p11, uint32_t fx, uint32_t fy)
{
    Color32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        auto ch = [shift](Color32 c) { return (c >> shift) & 0xFF; };
        const uint32_t left = ch(p00) * (kFilterOne - fy) + ch(p10) * fy;
        const uint32_t right = ch(p01) * (kFilterOne - fy) + ch(p11) * fy;
        const uint32_t v = (left * (kFilterOne - fx) + right * fx + (1u << (2 * kFilterBits - 1))) >> (2 * kFilterBits);
        out |= v << shift;
    }
    return out;
}

}  // namespace ss
