// Drawing a bitmap through an affine map with bilinear filtering, blended.

#include "core/bitmap32.h"

#include "core/pixel_kernels.h"
#include "core/row_bands.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace ss {

namespace {

// Sources are walked in signed 16.16 lanes.
constexpr int kMaxTransformSide = 32767;
// A step beyond this shrinks the picture below 1/16384 of a pixel per pixel: nothing to see.
constexpr double kMaxStep = double(1 << 30);

int64_t FloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Indices x in [begin, end) with lo <= start + x*step < hi (integers, exact).
void SolveLinear(int64_t start, int64_t step, int64_t lo, int64_t hi, int64_t& begin, int64_t& end)
{
    if (step == 0) {
        if (start < lo || start >= hi)
            end = begin;
        return;
    }
    int64_t first, last;  // inclusive
    if (step > 0) {
        first = -FloorDiv(start - lo, step);     // ceil((lo - start) / step)
        last = -FloorDiv(start - hi, step) - 1;  // ceil((hi - start) / step) - 1
    } else {
        last = FloorDiv(start - lo, -step);
        first = FloorDiv(start - hi, -step) + 1;
    }
    begin = std::max(begin, first);
    end = std::min(end, last + 1);
}

}  // namespace

void Bitmap32::DrawTransformed(Bitmap32& dst, const Affine& m) const
{
    DrawTransformed(dst, m, BoundsRect());
}

void Bitmap32::DrawTransformed(Bitmap32& dst, const Affine& m, const Rect& srcRect) const
{
    DrawTransformedOver(dst, dst, m, srcRect);
}

void Bitmap32::DrawTransformedOver(const Bitmap32& under, Bitmap32& dst, const Affine& m, const Rect& srcRect) const
{
    const bool fill = &under != &dst;
    if (fill && (under.Width() != dst.Width() || under.Height() != dst.Height()))
        throw std::invalid_argument("DrawTransformedOver: `under` and `dst` differ in size");
    if (&dst == this) {
        const Bitmap32 copy(*this);
        copy.DrawTransformedOver(under, dst, m, srcRect);
        return;
    }
    const Rect area = Intersect(srcRect, BoundsRect());
    Affine inv;
    const bool drawn = !area.IsEmpty() && !dst.Empty() && MasterAlpha != 0 && width_ <= kMaxTransformSide &&
                       height_ <= kMaxTransformSide && m.Invert(inv) && std::abs(inv.A) * 65536 <= kMaxStep &&
                       std::abs(inv.D) * 65536 <= kMaxStep;
    // Rows of `under` that the picture leaves uncovered, or all of them when nothing is drawn.
    const auto fillFromUnder = [&](int y, int64_t from, int64_t to) {
        if (fill && from < to)
            std::memcpy(dst.ScanLine(y) + from, under.ScanLine(y) + from, size_t(to - from) * sizeof(Color32));
    };
    if (!drawn) {
        if (fill)
            ForRowBands(0, dst.Height(), dst.Width(), [&](int top, int bottom) {
                for (int y = top; y < bottom; ++y)
                    fillFromUnder(y, 0, dst.Width());
            });
        return;
    }

    const int64_t du = std::llrint(inv.A * 65536), dv = std::llrint(inv.D * 65536);
    // A sample is drawn when its nearest pixel lies in `area`: lo <= coordinate < hi.
    const int64_t uLo = int64_t(area.Left) * 65536 - 32768, uHi = int64_t(area.Right) * 65536 - 32768;
    const int64_t vLo = int64_t(area.Top) * 65536 - 32768, vHi = int64_t(area.Bottom) * 65536 - 32768;
    const auto& kernels = Kernels();
    // The next destination row reads the source about (B, E) further on.
    const bool nearby = std::abs(inv.B) < 0x1p20 && std::abs(inv.E) < 0x1p20;
    const int64_t ahead = nearby ? std::llrint(inv.E) * width_ + std::llrint(inv.B) : 0;
    // Worth sharing out by the rows the drawn area lands on, not by the whole destination:
    // a clock hand drawn over a frame is a small job. Filling from `under` is work on every row.
    double yMin = 1e300, yMax = -1e300;
    for (const double x : {double(area.Left), double(area.Right)}) {
        for (const double y : {double(area.Top), double(area.Bottom)}) {
            yMin = std::min(yMin, m.D * x + m.E * y + m.F);
            yMax = std::max(yMax, m.D * x + m.E * y + m.F);
        }
    }
    const double areaRows = std::clamp(yMax, 0.0, double(dst.Height())) - std::clamp(yMin, 0.0, double(dst.Height()));
    const int64_t rowPixels = fill ? dst.Width() : int64_t(double(dst.Width()) * areaRows / dst.Height());
    ForRowBands(0, dst.Height(), rowPixels, [&](int rowsTop, int rowsBottom) {
        std::vector<Color32> row(size_t(dst.Width()));
        for (int y = rowsTop; y < rowsBottom; ++y) {
            // Source point of destination pixel (0, y)'s centre, in pixel-index coordinates.
            const double ur = (inv.A * 0.5 + inv.B * (y + 0.5) + inv.C - 0.5) * 65536;
            const double vr = (inv.D * 0.5 + inv.E * (y + 0.5) + inv.F - 0.5) * 65536;
            int64_t begin = 0, end = 0;
            if (std::abs(ur) < 0x1p62 && std::abs(vr) < 0x1p62) {
                const int64_t u0 = std::llrint(ur), v0 = std::llrint(vr);
                end = dst.Width();
                SolveLinear(u0, du, uLo, uHi, begin, end);
                SolveLinear(v0, dv, vLo, vHi, begin, end);
                if (begin < end) {
                    const int n = int(end - begin);
                    const SourceWalk walk{Bits(), width_, height_, int32_t(u0 + begin * du), int32_t(v0 + begin * dv),
                                          int32_t(du), int32_t(dv), ahead};
                    kernels.WalkRow(row.data(), walk, n);
                    Color32* d = dst.ScanLine(y) + begin;
                    const Color32* u = fill ? under.ScanLine(y) + begin : d;
                    kernels.BlendRow(d, u, row.data(), n, MasterAlpha);
                }
            }
            if (begin >= end)
                begin = end = dst.Width();  // nothing drawn on this row
            fillFromUnder(y, 0, begin);
            fillFromUnder(y, end, dst.Width());
        }
    });
}

}  // namespace ss
