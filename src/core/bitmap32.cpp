#include "core/bitmap32.h"

#include "core/blit.h"
#include "core/row_bands.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace ss {

namespace {

constexpr size_t kAlignment = 64;
// The vector kernels read pixel pairs (x, x+1) and give x+1 weight 0 at a picture's right
// edge; the slack keeps that read inside the allocation at the very last pixel.
constexpr size_t kSlack = 64;

// The block's own address and, for a mapping of its own, the mapping's length, just before the
// aligned pixels.
struct BlockHeader {
    void* Block;
    size_t MappedBytes;  // 0: from calloc
};
constexpr size_t kHeaderSpace = (sizeof(BlockHeader) + kAlignment - 1) / kAlignment * kAlignment;

BlockHeader& HeaderOf(Color32* pixels)
{
    return reinterpret_cast<BlockHeader*>(pixels)[-1];
}

#if defined(__linux__) && defined(MADV_HUGEPAGE)
constexpr size_t kHugePage = size_t(2) << 20;

// Screen-sized pictures are faulted in when first written: a few faults in huge pages instead of
// thousands of small ones, which on some machines cost more than the drawing itself. The system
// gives huge pages only to whole, aligned 2 MiB ranges, so such pictures get a mapping of their
// own, aligned and rounded up to whole huge pages. Fresh mappings come zeroed.
Color32* MapPixels(size_t bytes)
{
    const size_t length = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* mapping = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        throw std::bad_alloc();
    auto* start = static_cast<uint8_t*>(mapping);
    auto* aligned = reinterpret_cast<uint8_t*>((uintptr_t(start) + kHugePage - 1) & ~uintptr_t(kHugePage - 1));
    if (aligned > start)
        munmap(start, size_t(aligned - start));
    if (start + kHugePage > aligned)
        munmap(aligned + length, size_t(start + kHugePage - aligned));
    madvise(aligned, length, MADV_HUGEPAGE);  // only a hint: the system may decline
    auto* pixels = reinterpret_cast<Color32*>(aligned + kHeaderSpace);
    HeaderOf(pixels) = {aligned, length};
    return pixels;
}
#endif

// Cleared storage from calloc, which knows when the system's pages come zeroed already and then
// skips clearing them again.
Color32* AllocatePixels(int width, int height)
{
    const size_t bytes = kHeaderSpace + size_t(width) * size_t(height) * sizeof(Color32) + kSlack;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes >= 2 * kHugePage)
        return MapPixels(bytes);
#endif
    void* block = std::calloc(1, bytes + kAlignment);
    if (!block)
        throw std::bad_alloc();
    const uintptr_t aligned = (uintptr_t(block) + kAlignment - 1) & ~uintptr_t(kAlignment - 1);
    auto* pixels = reinterpret_cast<Color32*>(aligned + kHeaderSpace);
    HeaderOf(pixels) = {block, 0};
    return pixels;
}

// dst[i] = src[i] with its alpha byte replaced by the one of `alpha`. Compilers do not vectorise
// this loop at every optimisation level, and whole frames go through it.
void ReplaceAlpha(Color32* dst, const Color32* src, size_t n, Color32 alpha)
{
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    const __m128i a = _mm_set1_epi32(int(alpha));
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

void Bitmap32::FreeAligned::operator()(Color32* p) const
{
    if (!p)
        return;
    const BlockHeader header = HeaderOf(p);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (header.MappedBytes != 0) {
        munmap(header.Block, header.MappedBytes);
        return;
    }
#endif
    std::free(header.Block);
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
    if (width <= 0 || height <= 0) {
        pixels_.reset();
        width_ = height_ = 0;
        return;
    }
    if (int64_t(width) * height > kMaxPixels)
        throw std::length_error("Bitmap32: picture too large");
    pixels_.reset(AllocatePixels(width, height));
    width_ = width;
    height_ = height;
}

void Bitmap32::Clear(Color32 color)
{
    std::fill_n(pixels_.get(), size_t(width_) * size_t(height_), color);
}

void Bitmap32::ForceAlpha(uint8_t alpha)
{
    ReplaceAlpha(pixels_.get(), pixels_.get(), size_t(width_) * size_t(height_), Color32(alpha) << 24);
}

void Bitmap32::Assign(const Bitmap32& other)
{
    if (this == &other)
        return;
    if (width_ != other.width_ || height_ != other.height_)
        SetSize(other.width_, other.height_);
    if (!Empty()) {
        ForRowBands(0, height_, width_, [&](int top, int bottom) {
            std::memcpy(ScanLine(top), other.ScanLine(top), size_t(width_) * size_t(bottom - top) * sizeof(Color32));
        });
    }
    Mode = other.Mode;
    MasterAlpha = other.MasterAlpha;
    Filter = other.Filter;
}

void Bitmap32::AssignOpaque(const Bitmap32& other)
{
    if (width_ != other.width_ || height_ != other.height_)
        SetSize(other.width_, other.height_);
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
    if (&dst == this) {
        const Bitmap32 copy(*this);
        copy.DrawOver(under, dst, r);
        return;
    }
    BlitOver(*this, under, dst, r);
}

void Bitmap32::FrameRect(const Rect& r, Color32 color)
{
    if (r.IsEmpty())
        return;
    FillRect({r.Left, r.Top, r.Right, r.Top + 1}, color);
    FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, color);
    FillRect({r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}, color);
    FillRect({r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}, color);
}

void Bitmap32::FillRect(const Rect& r, Color32 color)
{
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
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(ScanLine(y), ScanLine(y) + width_, ScanLine(height_ - 1 - y));
}

}  // namespace ss
