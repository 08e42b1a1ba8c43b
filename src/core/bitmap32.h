#pragma once
// A 32-bit picture: 0xAARRGGBB pixels, straight (not premultiplied) alpha, rows from the top,
// rows packed without padding (stride = width), storage aligned for vector loads.

#include "core/affine.h"
#include "core/geometry.h"
#include "core/large_buffer.h"

#include <cstddef>
#include <cstdint>

namespace ss {

using Color32 = uint32_t;  // 0xAARRGGBB

constexpr uint8_t AlphaOf(Color32 c)
{
    return uint8_t(c >> 24);
}
constexpr uint8_t RedOf(Color32 c)
{
    return uint8_t(c >> 16);
}
constexpr uint8_t GreenOf(Color32 c)
{
    return uint8_t(c >> 8);
}
constexpr uint8_t BlueOf(Color32 c)
{
    return uint8_t(c);
}
constexpr Color32 Argb(unsigned a, unsigned r, unsigned g, unsigned b)
{
    return Color32(a) << 24 | Color32(r) << 16 | Color32(g) << 8 | Color32(b);
}

// How a bitmap is put onto another one.
enum class DrawMode : uint8_t {
    Opaque,  // copy the pixels, alpha included
    Blend,   // source-over by the source alpha times MasterAlpha
};

// Resampling when a draw scales.
enum class StretchFilter : uint8_t { Nearest, Linear };

// dst[i] = src[i] with alpha 255, for n pixels.
void CopyPixelsOpaque(Color32* dst, const Color32* src, size_t n);

class Bitmap32 {
public:
    Bitmap32() = default;
    Bitmap32(int width, int height);
    Bitmap32(const Bitmap32& other);
    Bitmap32& operator=(const Bitmap32& other);
    Bitmap32(Bitmap32&&) noexcept = default;
    Bitmap32& operator=(Bitmap32&&) noexcept = default;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    Rect BoundsRect() const { return {0, 0, width_, height_}; }

    // Largest pixel count a bitmap may hold (1 GiB of pixels).
    static constexpr int64_t kMaxPixels = int64_t(1) << 28;

    // New size; the pixels are cleared to 0 (transparent black). Sizes <= 0 give an empty
    // bitmap; more than kMaxPixels throws std::length_error and leaves the bitmap as it was.
    void SetSize(int width, int height);
    void Clear(Color32 color);
    void ForceAlpha(uint8_t alpha = 255);
    // Copies pixels and size; draw settings are taken over too.
    void Assign(const Bitmap32& other);
    // Assign with every alpha set to 255, in one pass; the copy draws as a plain copy.
    void AssignOpaque(const Bitmap32& other);
    // Exchanges size and pixels with `other`; each keeps its draw settings.
    void SwapPixels(Bitmap32& other) noexcept;

    Color32* Bits() { return reinterpret_cast<Color32*>(pixels_.Data()); }
    const Color32* Bits() const { return reinterpret_cast<const Color32*>(pixels_.Data()); }
    Color32* ScanLine(int y) { return Bits() + size_t(y) * size_t(width_); }
    const Color32* ScanLine(int y) const { return Bits() + size_t(y) * size_t(width_); }
    Color32 Pixel(int x, int y) const { return ScanLine(y)[x]; }
    void SetPixel(int x, int y, Color32 c) { ScanLine(y)[x] = c; }
    // Bounds-checked reads and writes: outside the bitmap, reads give 0 and writes do nothing.
    Color32 PixelS(int x, int y) const;
    void SetPixelS(int x, int y, Color32 c);

    DrawMode Mode = DrawMode::Opaque;
    uint8_t MasterAlpha = 255;
    StretchFilter Filter = StretchFilter::Nearest;

    // Draws this bitmap onto dst with this bitmap's Mode, MasterAlpha and Filter; exact clipping
    // against both bitmaps; negative positions and oversized rectangles are normal.
    //
    // Scaling maps pixel centres: destination pixel i of dstRect samples the source at
    // srcRect.Left + (i + 0.5) * srcWidth / dstWidth - 0.5 (16.16 fixed point, rounded down),
    // vertically alike. A destination pixel is drawn when the source pixel nearest to that point
    // lies inside srcRect and inside this bitmap; the map itself never depends on clipping, so
    // a draw split into pieces gives the same pixels. Bilinear neighbours are clamped to
    // srcRect (within this bitmap). Equal sizes give a plain copy (or blend) of the pixels.
    // Empty or inverted rectangles draw nothing.
    void DrawTo(Bitmap32& dst, int x, int y) const;
    void DrawTo(Bitmap32& dst, const Rect& dstRect) const;                       // whole bitmap, scaled
    void DrawTo(Bitmap32& dst, const Rect& dstRect, const Rect& srcRect) const;  // part, scaled
    // Draws through the forward map `m` (source -> destination) with bilinear filtering,
    // blended by source alpha times MasterAlpha. Destination pixel (x, y) samples the source at
    // m^-1(x + 0.5, y + 0.5) - (0.5, 0.5) and is drawn when that point's nearest source pixel
    // lies in srcRect; the filter's neighbours come from the whole bitmap, clamped at its edges
    // (so a one-pixel frame around srcRect gives smooth edges). Singular maps and sources with a
    // side above 32767 pixels draw nothing.
    // dst = under with this bitmap drawn over it, unscaled, within r (the same place in all
    // three; clipped to all three). dst may be under.
    void DrawOver(const Bitmap32& under, Bitmap32& dst, const Rect& r) const;
    void DrawTransformed(Bitmap32& dst, const Affine& m) const;
    void DrawTransformed(Bitmap32& dst, const Affine& m, const Rect& srcRect) const;
    // dst = under with this bitmap drawn over it through `m`, as DrawTransformed onto a copy of
    // under, in one pass: what the picture covers is not copied from under first. under has
    // dst's size; dst may be under.
    void DrawTransformedOver(const Bitmap32& under, Bitmap32& dst, const Affine& m, const Rect& srcRect) const;

    void FrameRect(const Rect& r, Color32 color);  // one-pixel outline, inside r
    void FillRect(const Rect& r, Color32 color);   // plain copy of color, clipped
    void FlipHorz();                               // mirror left-right in place
    void FlipVert();                               // mirror top-bottom in place

private:
    int width_ = 0;
    int height_ = 0;
    LargeBuffer pixels_;
};

}  // namespace ss
