#include "core/bitmap32.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <numbers>

namespace ss {

namespace {

constexpr size_t kAlignment = 64;

Color32* AllocatePixels(int width, int height)
{
    const size_t bytes = size_t(width) * size_t(height) * sizeof(Color32);
    const size_t rounded = (bytes + kAlignment - 1) / kAlignment * kAlignment;
    void* p = std::aligned_alloc(kAlignment, rounded);
    if (!p)
        throw std::bad_alloc();
    std::memset(p, 0, rounded);
    return static_cast<Color32*>(p);
}

// (x + 127) / 255 exactly for 0 <= x <= 255*255, without a division.
inline uint32_t Div255(uint32_t x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

} // namespace

void Bitmap32::FreeAligned::operator()(Color32* p) const { std::free(p); }

Affine Affine::Rotation(double degrees, double cx, double cy)
{
    const double r = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    // Counter-clockwise on screen means a negative angle in y-down coordinates.
    return {c, s, cx - c * cx - s * cy, -s, c, cy + s * cx - c * cy};
}

Affine Affine::Then(const Affine& n) const
{
    return {n.A * A + n.B * D, n.A * B + n.B * E, n.A * C + n.B * F + n.C,
            n.D * A + n.E * D, n.D * B + n.E * E, n.D * C + n.E * F + n.F};
}

bool Affine::Invert(Affine& out) const
{
    const double det = A * E - B * D;
    if (det == 0 || !std::isfinite(det))
        return false;
    const double id = 1.0 / det;
    out = {E * id, -B * id, (B * F - E * C) * id, -D * id, A * id, (D * C - A * F) * id};
    return true;
}

Bitmap32::Bitmap32(int width, int height) { SetSize(width, height); }

Bitmap32::Bitmap32(const Bitmap32& other) { Assign(other); }

Bitmap32& Bitmap32::operator=(const Bitmap32& other)
{
    if (this != &other)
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

void Bitmap32::DrawTo(Bitmap32& dst, int x, int y) const
{
    const Rect d = Intersect(Offset(BoundsRect(), x, y), dst.BoundsRect());
    if (d.IsEmpty())
        return;
    const uint32_t master = MasterAlpha;
    for (int dy = d.Top; dy < d.Bottom; ++dy) {
        const Color32* s = ScanLine(dy - y) + (d.Left - x);
        Color32* o = dst.ScanLine(dy) + d.Left;
        if (Mode == DrawMode::Opaque) {
            std::memcpy(o, s, size_t(d.Width()) * sizeof(Color32));
            continue;
        }
        for (int i = 0; i < d.Width(); ++i) {
            const uint32_t sa = Div255(AlphaOf(s[i]) * master);
            if (sa == 0)
                continue;
            const uint32_t da = AlphaOf(o[i]);
            const uint32_t w = Div255(da * (255 - sa));
            const uint32_t ra = sa + w;
            auto ch = [&](int shift) {
                const uint32_t sc = (s[i] >> shift) & 0xFF, dc = (o[i] >> shift) & 0xFF;
                return (sc * sa + dc * w + ra / 2) / ra;
            };
            o[i] = Argb(ra, ch(16), ch(8), ch(0));
        }
    }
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

void Bitmap32::DrawTo(Bitmap32&, const Rect&) const {}
void Bitmap32::DrawTo(Bitmap32&, const Rect&, const Rect&) const {}
void Bitmap32::DrawTransformed(Bitmap32&, const Affine&) const {}

void Bitmap32::FrameRect(const Rect& r, Color32 color)
{
    if (r.IsEmpty())
        return;
    FillRect({r.Left, r.Top, r.Right, r.Top + 1}, color);
    FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, color);
    FillRect({r.Left, r.Top, r.Left + 1, r.Bottom}, color);
    FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, color);
}

void Bitmap32::FillRect(const Rect& r, Color32 color)
{
    const Rect c = Intersect(r, BoundsRect());
    for (int y = c.Top; y < c.Bottom; ++y)
        std::fill(ScanLine(y) + c.Left, ScanLine(y) + c.Right, color);
}

} // namespace ss
