/*
 * Copies or blends a clipped rectangle of one Bitmap32 into another, row by row. Both functions
 * clip first and return when nothing is left. They then hand the rows to ForRowBands in bands, and
 * for each row either memcpy the pixels (any Mode but Blend) or run the selected BlendRow kernel
 * with src's MasterAlpha.
 */
#include "core/blit.h"

#include "core/pixel_kernels.h"
#include "core/row_bands.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace ss {

void BlitRect(const Bitmap32& src, const Rect& srcRect, Bitmap32& dst, int x, int y)
{
    // Drawing a bitmap onto itself goes through a copy, so overlapping rows are never read after
    // they were overwritten.
    if (&src == &dst) {
        const Bitmap32 copy(src);
        BlitRect(copy, srcRect, dst, x, y);
        return;
    }
    // 64-bit edges: a far-away position plus an offset must not wrap around.
    const int64_t dx = int64_t(x) - srcRect.Left, dy = int64_t(y) - srcRect.Top;
    // Source column sx lands on dst column sx + dx, so -dx keeps the first dst column at 0 or
    // more. For example, srcRect.Left 10 and x -5 give dx -15 and left 15, which lands on dst
    // column 0.
    const int64_t left = std::max({int64_t(srcRect.Left), int64_t(0), -dx});
    const int64_t top = std::max({int64_t(srcRect.Top), int64_t(0), -dy});
    const int64_t right = std::min({int64_t(srcRect.Right), int64_t(src.Width()), dst.Width() - dx});
    const int64_t bottom = std::min({int64_t(srcRect.Bottom), int64_t(src.Height()), dst.Height() - dy});
    if (right <= left || bottom <= top)
        return;
    const int n = int(right - left);
    const bool blend = src.Mode == DrawMode::Blend;
    if (blend && src.MasterAlpha == 0)
        return;
    const auto& kernels = Kernels();
    ForRowBands(int(top), int(bottom), n, [&](int rowsTop, int rowsBottom) {
        for (int sy = rowsTop; sy < rowsBottom; ++sy) {
            const Color32* s = src.ScanLine(sy) + left;
            Color32* d = dst.ScanLine(int(sy + dy)) + (left + dx);
            if (blend)
                kernels.BlendRow(d, d, s, n, src.MasterAlpha);
            else
                std::memcpy(d, s, size_t(n) * sizeof(Color32));
        }
    });
}

void BlitOver(const Bitmap32& src, const Bitmap32& under, Bitmap32& dst, const Rect& r)
{
    const int left = std::max(r.Left, 0), top = std::max(r.Top, 0);
    const int right = std::min({r.Right, src.Width(), under.Width(), dst.Width()});
    const int bottom = std::min({r.Bottom, src.Height(), under.Height(), dst.Height()});
    if (right <= left || bottom <= top)
        return;
    const int n = right - left;
    // Unlike BlitRect there is no early return for MasterAlpha 0, because dst need not be under
    // and its rows must still be written.
    const bool blend = src.Mode == DrawMode::Blend;
    const auto& kernels = Kernels();
    ForRowBands(top, bottom, n, [&](int rowsTop, int rowsBottom) {
        for (int y = rowsTop; y < rowsBottom; ++y) {
            const Color32* s = src.ScanLine(y) + left;
            Color32* d = dst.ScanLine(y) + left;
            if (blend)
                kernels.BlendRow(d, under.ScanLine(y) + left, s, n, src.MasterAlpha);
            else
                std::memcpy(d, s, size_t(n) * sizeof(Color32));
        }
    });
}

}  // namespace ss
