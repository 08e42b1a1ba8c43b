// Scaled drawing of a bitmap part into a destination rectangle (nearest or bilinear).

#include "core/bitmap32.h"

#include "core/blit.h"
#include "core/pixel_kernels.h"
#include "core/pixel_math.h"
#include "core/row_bands.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ss {

namespace {

// Beyond this no picture goes; below it the fixed-point products stay inside 64 bits.
constexpr int64_t kMaxScaleSide = int64_t(1) << 23;

// The pixel-centre map of one axis: destination index i (from the rectangle's start) samples
// the source at Sample(i), a 16.16 pixel-index coordinate rounded down.
struct AxisMap {
    int64_t DstStart, DstLength, SrcStart, SrcLength;
    int64_t ValidBegin, ValidEnd;  // source pixels that may be read: srcRect within the bitmap

    int64_t Sample(int64_t i) const { return SrcStart * 65536 + ((2 * i + 1) * SrcLength * 32768) / DstLength - 32768; }
    int64_t Nearest(int64_t i) const { return (Sample(i) + 32768) >> 16; }

    // First index i in [lo, hi] whose nearest source pixel is >= p (hi when none).
    int64_t FirstReaching(int64_t p, int64_t lo, int64_t hi) const
    {
        while (lo < hi) {
            const int64_t mid = lo + (hi - lo) / 2;
            if (Nearest(mid) >= p)
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    }

    // Destination indices drawn: the nearest source pixel is readable and the destination
    // pixel lies in [0, dstSize).
    void Covered(int dstSize, int64_t& begin, int64_t& end) const
    {
        const int64_t lo = std::clamp<int64_t>(-DstStart, 0, DstLength);
        const int64_t hi = std::clamp<int64_t>(dstSize - DstStart, lo, DstLength);
        begin = FirstReaching(ValidBegin, lo, hi);
        end = FirstReaching(ValidEnd, begin, hi);
    }

    LinearTap Tap(int64_t i) const
    {
        const int64_t s = Sample(i);
        int64_t x = s >> 16;
        int32_t f = int32_t((s >> (16 - kFilterBits)) & (kFilterOne - 1));
        if (x < ValidBegin || x >= ValidEnd - 1) {
            x = x < ValidBegin ? ValidBegin : ValidEnd - 1;
            f = 0;
        }
        return {int32_t(x), f};
    }
};

AxisMap MakeAxis(int dstStart, int dstEnd, int srcStart, int srcEnd, int srcSize)
{
    return {dstStart,
            int64_t(dstEnd) - dstStart,
            srcStart,
            int64_t(srcEnd) - srcStart,
            std::max(srcStart, 0),
            std::min(srcEnd, srcSize)};
}

}  // namespace

void Bitmap32::DrawTo(Bitmap32& dst, const Rect& dstRect) const
{
    DrawTo(dst, dstRect, BoundsRect());
}

void Bitmap32::DrawTo(Bitmap32& dst, const Rect& dstRect, const Rect& srcRect) const
{
    const AxisMap mx = MakeAxis(dstRect.Left, dstRect.Right, srcRect.Left, srcRect.Right, width_);
    const AxisMap my = MakeAxis(dstRect.Top, dstRect.Bottom, srcRect.Top, srcRect.Bottom, height_);
    for (const AxisMap* m : {&mx, &my})
        if (m->DstLength <= 0 || m->SrcLength <= 0 || m->DstLength > kMaxScaleSide || m->SrcLength > kMaxScaleSide)
            return;
    if (mx.DstLength == mx.SrcLength && my.DstLength == my.SrcLength) {
        BlitRect(*this, srcRect, dst, dstRect.Left, dstRect.Top);
        return;
    }
    const bool blend = Mode == DrawMode::Blend;
    if (blend && MasterAlpha == 0)
        return;
    if (&dst == this) {
        const Bitmap32 copy(*this);
        copy.DrawTo(dst, dstRect, srcRect);
        return;
    }
    int64_t xBegin, xEnd, yBegin, yEnd;
    mx.Covered(dst.Width(), xBegin, xEnd);
    my.Covered(dst.Height(), yBegin, yEnd);
    if (xBegin >= xEnd || yBegin >= yEnd)
        return;

    const int n = int(xEnd - xBegin);
    const bool linear = Filter == StretchFilter::Linear;
    std::vector<LinearTap> taps(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        taps[size_t(i)] = linear ? mx.Tap(xBegin + i) : LinearTap{int32_t(mx.Nearest(xBegin + i)), 0};
    const auto& kernels = Kernels();
    const int dstLeft = int(mx.DstStart + xBegin);
    // Each band samples its own first row: a repeated row is the same copy in either band.
    ForRowBands(int(yBegin), int(yEnd), n, [&](int rowsTop, int rowsBottom) {
        std::vector<Color32> row(blend ? size_t(n) : 0);
        LinearTap previous{-1, -1};
        Color32* previousOut = nullptr;
        for (int64_t j = rowsTop; j < rowsBottom; ++j) {
            const LinearTap ty = linear ? my.Tap(j) : LinearTap{int32_t(my.Nearest(j)), 0};
            Color32* d = dst.ScanLine(int(my.DstStart + j)) + dstLeft;
            Color32* out = blend ? row.data() : d;
            // Enlarging repeats source rows: a repeated row is copied, not sampled again.
            if (ty.X == previous.X && ty.Fx == previous.Fx) {
                if (!blend)
                    std::memcpy(out, previousOut, size_t(n) * sizeof(Color32));
            } else if (linear) {
                const Color32* top = ScanLine(ty.X);
                kernels.LinearRow(out, top, ty.Fx ? top + width_ : top, uint32_t(ty.Fx), taps.data(), n);
            } else {
                const Color32* s = ScanLine(ty.X);
                for (int i = 0; i < n; ++i)
                    out[i] = s[taps[size_t(i)].X];
            }
            if (blend)
                kernels.BlendRow(d, d, out, n, MasterAlpha);
            previous = ty;
            previousOut = out;
        }
    });
}

}  // namespace ss
