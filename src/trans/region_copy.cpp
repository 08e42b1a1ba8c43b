/*
 * Copies pixels through a region. CopyClipped writes only the region's pixels of dst, over the
 * area both bitmaps share. ComposeThroughRegion writes every pixel of dst: src inside the region,
 * outside elsewhere, and 0 past outside's edges; it works in bands of rows from ForRowBands, each
 * band finding its own first span.
 */
#include "trans/region_copy.h"

#include "core/row_bands.h"

#include <algorithm>
#include <cstring>

namespace ss {

void CopyClipped(const Bitmap32& src, Bitmap32& dst, const Region& region)
{
    const int width = std::min(src.Width(), dst.Width());
    const int height = std::min(src.Height(), dst.Height());
    if (width <= 0 || height <= 0)
        return;
    for (const Span& s : region.Spans()) {
        // Spans are cut to the shared area, so a region reaching past the pictures is allowed.
        if (s.Y < 0 || s.Y >= height)
            continue;
        const int x0 = std::max(s.X0, 0);
        const int x1 = std::min(s.X1, width);
        if (x0 < x1)
            std::memcpy(dst.ScanLine(s.Y) + x0, src.ScanLine(s.Y) + x0, size_t(x1 - x0) * sizeof(Color32));
    }
}

namespace {

// Pixels [x0, x1) of row y from `from`, 0 beyond its edges.
void CopyRowPart(const Bitmap32& from, int y, int x0, int x1, Color32* row)
{
    if (x0 >= x1)
        return;
    // reach is where from's pixels run out within [x0, x1]; rows below from give x0. With from 500
    // wide and [400, 800): 400..500 are copied and 500..800 set to 0.
    const int reach = y < from.Height() ? std::clamp(from.Width(), x0, x1) : x0;
    if (reach > x0)
        std::memcpy(row + x0, from.ScanLine(y) + x0, size_t(reach - x0) * sizeof(Color32));
    std::fill(row + reach, row + x1, Color32(0));
}

}  // namespace

void ComposeThroughRegion(const Bitmap32& src, const Bitmap32& outside, Bitmap32& dst, const Region& region)
{
    const int width = dst.Width();
    const std::span<const Span> spans = region.Spans();
    ForRowBands(0, dst.Height(), width, [&](int top, int bottom) {
        auto s = std::lower_bound(spans.begin(), spans.end(), top, [](const Span& a, int y) { return a.Y < y; });
        for (int y = top; y < bottom; ++y) {
            Color32* row = dst.ScanLine(y);
            // Inside the region but beyond src the pixel stays outside's, as under a clipped copy.
            const int reach = y < src.Height() ? std::min(src.Width(), width) : 0;
            int x = 0;  // pixels before x are written
            for (; s != spans.end() && s->Y == y; ++s) {
                // Clamping to [x, reach] keeps the spans in order and within src; any part beyond
                // reach is left to the outside copy of the next gap.
                const int x0 = std::clamp(s->X0, x, reach);
                const int x1 = std::clamp(s->X1, x0, reach);
                CopyRowPart(outside, y, x, x0, row);
                std::memcpy(row + x0, src.ScanLine(y) + x0, size_t(x1 - x0) * sizeof(Color32));
                x = x1;
            }
            CopyRowPart(outside, y, x, width, row);
        }
    });
}

}  // namespace ss
