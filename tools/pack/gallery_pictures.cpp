/*
 * Draws the gallery's two test pictures in code: a pattern computed pixel by pixel, then a letter
 * built as a 0/1 mask from polygon, rectangle and ellipse spans and painted through with ink and a
 * one-pixel outline. Both letters use the same centred box, so they line up across a transition.
 */
#include "gallery_pictures.h"

#include "core/shapes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ss {

namespace {

// The box a letter fills: the middle of the picture, a little taller than wide.
struct LetterBox {
    int Left, Top, Right, Bottom, Stroke;
};

// For 320 by 240: side 240, box {88, 30, 232, 210}, stroke 144 / 5 = 28.
LetterBox LetterBoxOf(int width, int height)
{
    const int side = std::min(width, height);
    const int w = side * 6 / 10;
    const int h = side * 3 / 4;
    const int left = (width - w) / 2;
    const int top = (height - h) / 2;
    return {left, top, left + w, top + h, std::max(1, w / 5)};
}

// Letters are drawn as a coverage mask first, so the counters of "B" can be cut out of its bowls
// whatever lies underneath.
void PaintThroughMask(Bitmap32& picture, const Bitmap32& mask, Color32 ink, Color32 outline)
{
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (mask.Pixel(x, y)) {
                picture.SetPixel(x, y, ink);
                continue;
            }
            // A one-pixel rim keeps the letter readable on every part of the pattern.
            const bool rim =
                mask.PixelS(x - 1, y) || mask.PixelS(x + 1, y) || mask.PixelS(x, y - 1) || mask.PixelS(x, y + 1);
            // The rim takes the four side neighbours and lies only outside the mask, so the letter
            // keeps its shape and gains a border.
            if (rim)
                picture.SetPixel(x, y, outline);
        }
    }
}

Bitmap32 LetterAMask(int width, int height)
{
    Bitmap32 mask(width, height);
    const Rect clip = mask.BoundsRect();
    const LetterBox b = LetterBoxOf(width, height);
    const int apex = (b.Left + b.Right) / 2;
    const int s = b.Stroke;
    // Both legs share the stroke-wide top edge at the apex; at 320 by 240 the left one runs from
    // 146..174 at the top to 88..116 at the bottom.
    const std::array<Point, 4> leftLeg = {
        {{apex - s / 2, b.Top}, {apex + s / 2, b.Top}, {b.Left + s, b.Bottom}, {b.Left, b.Bottom}}};
    const std::array<Point, 4> rightLeg = {
        {{apex - s / 2, b.Top}, {apex + s / 2, b.Top}, {b.Right, b.Bottom}, {b.Right - s, b.Bottom}}};
    FillSpans(mask, PolygonSpans(leftLeg, clip), 1);
    FillSpans(mask, PolygonSpans(rightLeg, clip), 1);
    // The bar is three fifths down and two thirds of a stroke thick: at 320 by 240 it covers {116,
    // 138, 204, 156}.
    const int barTop = b.Top + (b.Bottom - b.Top) * 3 / 5;
    FillSpans(mask, RectSpans({b.Left + s, barTop, b.Right - s, barTop + std::max(1, s * 2 / 3)}, clip), 1);
    return mask;
}

// One bowl of "B": a bar from the stem that ends in a half ellipse, less its counter.
void AddBowl(Bitmap32& mask, const LetterBox& b, int top, int bottom, int reach)
{
    const Rect clip = mask.BoundsRect();
    const int s = b.Stroke;
    const int radius = (bottom - top) / 2;
    // Puts the ellipse's right edge at b.Left + reach; the bar and the ellipse make a solid D,
    // whose counter, inset by a stroke, is then cleared with 0.
    const int centre = b.Left + reach - radius;
    FillSpans(mask, RectSpans({b.Left, top, centre, bottom}, clip), 1);
    FillSpans(mask, EllipseSpans({centre - radius, top, centre + radius, bottom}, clip), 1);
    const int inner = std::max(0, radius - s);
    FillSpans(mask, RectSpans({b.Left + s, top + s, centre, bottom - s}, clip), 0);
    FillSpans(mask, EllipseSpans({centre - inner, top + s, centre + inner, bottom - s}, clip), 0);
}

Bitmap32 LetterBMask(int width, int height)
{
    Bitmap32 mask(width, height);
    const LetterBox b = LetterBoxOf(width, height);
    const int w = b.Right - b.Left;
    const int middle = b.Top + (b.Bottom - b.Top) * 9 / 20;
    // The bowls overlap by one stroke around middle, which becomes the bar between them: for an
    // even stroke the lower counter starts where the upper bowl ends. At 320 by 240, middle is
    // 111, the upper bowl spans rows 30 to 125 and the lower one 97 to 210.
    AddBowl(mask, b, b.Top, middle + b.Stroke / 2, w * 85 / 100);
    AddBowl(mask, b, middle - b.Stroke / 2, b.Bottom, w);
    FillSpans(mask, RectSpans({b.Left, b.Top, b.Left + b.Stroke, b.Bottom}, mask.BoundsRect()), 1);
    return mask;
}

uint8_t Ramp(double v)
{
    // 0.5 gives 128 and 0.3 gives 77.
    return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

}  // namespace

Bitmap32 GalleryOldPicture(int width, int height)
{
    Bitmap32 picture(width, height);
    for (int y = 0; y < height; ++y) {
        // The guards keep a one-pixel side from dividing by zero; fx and fy run from 0 to 1 across
        // the picture.
        const double fy = height > 1 ? double(y) / (height - 1) : 0;
        for (int x = 0; x < width; ++x) {
            const double fx = width > 1 ? double(x) / (width - 1) : 0;
            picture.SetPixel(x, y, Argb(255, Ramp(fx), Ramp(1 - fy * 0.7), Ramp(0.3 + 0.7 * fy * (1 - fx))));
        }
    }
    PaintThroughMask(picture, LetterAMask(width, height), 0xFFFFFFFF, 0xFF202020);
    return picture;
}

Bitmap32 GalleryNewPicture(int width, int height)
{
    Bitmap32 picture(width, height);
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    // Rings are bands measured by distance from pixel centres, at least 4 pixels wide; at 320 by
    // 240 they are 20 wide, so a pixel 45 away is in band 2, an even one.
    const double ringWidth = std::max(4, std::min(width, height) / 12);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            const bool even = int(d / ringWidth) % 2 == 0;
            const bool stripe = (x / 8 + y / 8) % 2 == 0;
            picture.SetPixel(x, y, even ? (stripe ? 0xFF1E5AA8 : 0xFF2A70C8) : (stripe ? 0xFFF08A24 : 0xFFF5A623));
        }
    }
    PaintThroughMask(picture, LetterBMask(width, height), 0xFFFFE14D, 0xFF101830);
    return picture;
}

}  // namespace ss
