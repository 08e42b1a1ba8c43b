/*
 * Implements the picture's storage and basic operations. Storage is a LargeBuffer of width*height
 * pixels plus slack. Whole-bitmap copies go in row bands, alpha replacement has an SSE2 path, and
 * fills, outlines and flips work in place. Unscaled and over-drawing calls hand off to the blit
 * routines. Copies take over the draw settings; SwapPixels moves only size and pixels.
 */
#include "core/bitmap32.h"

#include "core/blit.h"
#include "core/row_bands.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ss {

namespace {

// The vector kernels read pixel pairs (x, x+1) and give x+1 weight 0 at a picture's right
// edge; the slack keeps that read inside the allocation at the very last pixel.
constexpr size_t kSlack = 64;

// dst[i] = src[i] with its alpha byte replaced by the one of `alpha`. Compilers do not vectorise
// this loop at every optimisation level, and whole frames go through it.
void ReplaceAlpha(Color32* dst, const Color32* src, size_t n, Color32 alpha)
{
    size_t i = 0;
#if defined(__SSE2__)
    // The mask keeps the colour bytes, and OR-ing the broadcast word supplies the alpha byte. This
    // does four pixels per step, and the scalar loop finishes the remaining zero to three.
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    const __m128i a = _mm_set1_epi32(int(alpha));
    // Loads and stores are unaligned, and each block is read before it is written, so dst may
    // equal src.
    for (; i + 4 <= n; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(_mm_and_si128(p, colour), a));
    }
#endif
    for (; i < n; ++i)
        dst[i] = (src[i] & 0x00FFFFFFu) | alpha;
}

}  // namespace

void CopyPixelsOpaque(Color32* dst, const Color32* src, size_t n)
{
    ReplaceAlpha(dst, src, n, 0xFF000000u);
}

Bitmap32::Bitmap32(int width, int height)
{
    SetSize(width, height);
}

Bitmap32::Bitmap32(const Bitmap32& other)
{
    Assign(other);
}

Bitmap32& Bitmap32::operator=(const Bitmap32& other)
{
    Assign(other);
    return *this;
}

void Bitmap32::SetSize(int width, int height)
{
    // Zero or negative sizes release the pixels instead of throwing.
    if (width <= 0 || height <= 0) {
        pixels_ = LargeBuffer();
        width_ = height_ = 0;
        return;
    }
    // The product is taken in 64 bits, so 70000 x 70000 cannot overflow before the check. The
    // throw happens before pixels_ is replaced, so the old picture stays.
    if (int64_t(width) * height > kMaxPixels)
        throw std::length_error("Bitmap32: picture too large");
    pixels_ = LargeBuffer(size_t(width) * size_t(height) * sizeof(Color32) + kSlack);
    width_ = width;
    height_ = height;
}

void Bitmap32::Clear(Color32 color)
{
    std::fill_n(Bits(), size_t(width_) * size_t(height_), color);
}

void Bitmap32::ForceAlpha(uint8_t alpha)
{
    // Shifting alpha into the top byte gives the word ReplaceAlpha ORs in; 128 becomes 0x80000000.
    ReplaceAlpha(Bits(), Bits(), size_t(width_) * size_t(height_), Color32(alpha) << 24);
}

void Bitmap32::Assign(const Bitmap32& other)
{
    // Self-assignment returns early, as memcpy onto the same memory is undefined.
    if (this == &other)
        return;
    // Storage is reallocated only on a size change, so same-sized frames reuse it.
    if (width_ != other.width_ || height_ != other.height_)
        SetSize(other.width_, other.height_);
    if (!Empty()) {
        // Stride equals width, so each band's rows are contiguous and go in a single memcpy.
        ForRowBands(0, height_, width_, [&](int top, int bottom) {
            std::memcpy(ScanLine(top), other.ScanLine(top), size_t(width_) * size_t(bottom - top) * sizeof(Color32));
        });
    }
    Mode = other.Mode;
    MasterAlpha = other.MasterAlpha;
    Filter = other.Filter;
}

void Bitmap32::SwapPixels(Bitmap32& other) noexcept
{
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(pixels_, other.pixels_);
}

void Bitmap32::AssignOpaque(const Bitmap32& other)
{
    if (width_ != other.width_ || height_ != other.height_)
        SetSize(other.width_, other.height_);
    // This also works when other is this: the sizes match, nothing is reallocated, and the alpha
    // pass runs in place.
    ForRowBands(0, height_, width_, [&](int top, int bottom) {
        ReplaceAlpha(ScanLine(top), other.ScanLine(top), size_t(width_) * size_t(bottom - top), 0xFF000000u);
    });
    Filter = other.Filter;
    Mode = DrawMode::Opaque;
    MasterAlpha = 255;
}

Color32 Bitmap32::PixelS(int x, int y) const
{
    return BoundsRect().Contains(x, y) ? Pixel(x, y) : 0;
}

void Bitmap32::SetPixelS(int x, int y, Color32 c)
{
    if (BoundsRect().Contains(x, y))
        SetPixel(x, y, c);
}

void Bitmap32::DrawTo(Bitmap32& dst, int x, int y) const
{
    BlitRect(*this, BoundsRect(), dst, x, y);
}

void Bitmap32::DrawOver(const Bitmap32& under, Bitmap32& dst, const Rect& r) const
{
    // Drawing onto itself goes through a temporary copy, so source pixels are not overwritten
    // while they are still being read.
    if (&dst == this) {
        const Bitmap32 copy(*this);
        copy.DrawOver(under, dst, r);
        return;
    }
    BlitOver(*this, under, dst, r);
}

void Bitmap32::FrameRect(const Rect& r, Color32 color)
{
    // Each corner is filled once: the top and bottom lines span the full width, and the side
    // pieces skip the first and last rows. For a rectangle one pixel high the side pieces are
    // empty.
    if (r.IsEmpty())
        return;
    FillRect({r.Left, r.Top, r.Right, r.Top + 1}, color);
    FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, color);
    FillRect({r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}, color);
    FillRect({r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}, color);
}

void Bitmap32::FillRect(const Rect& r, Color32 color)
{
    // Clipping first means only rows and columns inside the picture are written.
    const Rect c = Intersect(r, BoundsRect());
    for (int y = c.Top; y < c.Bottom; ++y)
        std::fill(ScanLine(y) + c.Left, ScanLine(y) + c.Right, color);
}

void Bitmap32::FlipHorz()
{
    for (int y = 0; y < height_; ++y)
        std::reverse(ScanLine(y), ScanLine(y) + width_);
}

void Bitmap32::FlipVert()
{
    // Only the top half swaps with its mirror rows; with an odd height the middle row stays.
    // Height 5 swaps rows 0 and 4, then 1 and 3.
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(ScanLine(y), ScanLine(y) + width_, ScanLine(height_ - 1 - y));
}

}  // namespace ss
