#include "core/bitmap32.h"

#include "core/blit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

namespace ss {

namespace {

constexpr size_t kAlignment = 64;
// The vector kernels read pixel pairs (x, x+1) and give x+1 weight 0 at a picture's right
// edge; the slack keeps that read inside the allocation at the very last pixel.
constexpr size_t kSlack = 64;

Color32* AllocatePixels(int width, int height)
{
    const size_t bytes = size_t(width) * size_t(height) * sizeof(Color32) + kSlack;
    const size_t rounded = (bytes + kAlignment - 1) / kAlignment * kAlignment;
    void* p = std::aligned_alloc(kAlignment, rounded);
    if (!p)
        throw std::bad_alloc();
    std::memset(p, 0, rounded);
    return static_cast<Color32*>(p);
}

} // namespace

void Bitmap32::FreeAligned::operator()(Color32* p) const { std::free(p); }

Bitmap32::Bitmap32(int width, int height) { SetSize(width, height); }

Bitmap32::Bitmap32(const Bitmap32& other) { Assign(other); }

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
    const Color32 a = Color32(alpha) << 24;
    Color32* p = pixels_.get();
    const size_t n = size_t(width_) * size_t(height_);
    for (size_t i = 0; i < n; ++i)
        p[i] = (p[i] & 0x00FFFFFFu) | a;
}

void Bitmap32::Assign(const Bitmap32& other)
{
    if (this == &other)
        return;
    if (width_ != other.width_ || height_ != other.height_)
        SetSize(other.width_, other.height_);
    if (!Empty())
        std::memcpy(pixels_.get(), other.pixels_.get(), size_t(width_) * size_t(height_) * sizeof(Color32));
    Mode = other.Mode;
    MasterAlpha = other.MasterAlpha;
    Filter = other.Filter;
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

void Bitmap32::DrawTo(Bitmap32& dst, int x, int y) const { BlitRect(*this, BoundsRect(), dst, x, y); }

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

} // namespace ss
