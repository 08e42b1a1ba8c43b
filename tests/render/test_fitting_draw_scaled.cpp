/*
 * Checks DrawScaled, which stretches a source bitmap into a rectangle of a target and leaves the
 * source set to blend with a linear filter. The two flags after the rectangle and the optional
 * mask are tested by their visible effects: clearing the target outside the rectangle, making the
 * source's transparent pixels opaque, and hiding pixels by the scaled mask. Plain draws use
 * Bitmap32::DrawTo as their reference.
 */
#include "render/fitting_draw_scaled.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

// An opaque grey unlike every Quad colour and unlike 0, so any pixel DrawScaled leaves alone is
// easy to recognise.
constexpr Color32 kBack = 0xFF101010;

Bitmap32 Filled(int w, int h, Color32 c)
{
    Bitmap32 b(w, h);
    b.Clear(c);
    return b;
}

// Three opaque primaries and a fully transparent white corner, so a blend shows the target through
// (1, 1) and an opaque draw shows white there.
Bitmap32 Quad()
{
    Bitmap32 b(2, 2);
    b.SetPixel(0, 0, 0xFFFF0000);
    b.SetPixel(1, 0, 0xFF00FF00);
    b.SetPixel(0, 1, 0xFF0000FF);
    b.SetPixel(1, 1, 0x00FFFFFF);
    return b;
}

TEST(DrawScaled, ScaledCornersKeepTheSourceCornersAndBlendByAlpha)
{
    Bitmap32 source = Quad();
    Bitmap32 target = Filled(8, 6, kBack);
    // Rectangle {1, 1, 7, 5} is 6 x 4, so the source's corners land on target pixels (1, 1), (6,
    // 1), (1, 4) and (6, 4).
    DrawScaled(source, target, {1, 1, 7, 5}, false, false, nullptr);
    EXPECT_EQ(target.Pixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(target.Pixel(6, 1), 0xFF00FF00u);
    EXPECT_EQ(target.Pixel(1, 4), 0xFF0000FFu);
    EXPECT_EQ(target.Pixel(6, 4), kBack);  // transparent corner shows what was there
    EXPECT_EQ(target.Pixel(0, 0), kBack);
    EXPECT_EQ(target.Pixel(7, 5), kBack);
    EXPECT_EQ(source.Mode, DrawMode::Blend);
    EXPECT_EQ(source.Filter, StretchFilter::Linear);
}

// Scaling only the visible part must sample exactly as scaling the whole rectangle would.
TEST(DrawScaled, RectanglesReachingPastTheTargetSampleAsIfWhole)
{
    Bitmap32 source(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            source.SetPixel(x, y, Argb(x == 2 && y == 1 ? 0 : 255, unsigned(40 * x), unsigned(60 * y), 200));
    // Each rectangle overhangs the 10 x 8 target on different sides, and the last lies wholly
    // outside it, so its expected result is plain kBack. The reference is drawn into a transparent
    // bitmap, then blended onto kBack.
    for (const Rect& rect : {Rect{-3, -2, 9, 7}, Rect{2, 3, 13, 11}, Rect{-5, 1, 4, 20}, Rect{-9, -9, -1, -1}}) {
        Bitmap32 whole = Filled(10, 8, 0);
        source.Mode = DrawMode::Blend;
        source.Filter = StretchFilter::Linear;
        source.DrawTo(whole, rect);
        Bitmap32 expected = Filled(10, 8, kBack);
        whole.Mode = DrawMode::Blend;
        whole.DrawTo(expected, 0, 0);

        Bitmap32 target = Filled(10, 8, kBack);
        DrawScaled(source, target, rect, false, false, nullptr);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x)
                ASSERT_EQ(target.Pixel(x, y), expected.Pixel(x, y))
                    << rect.Left << "," << rect.Top << " at " << x << "," << y;
    }
}

TEST(DrawScaled, OpaqueReplacesTheWholeTargetAndResetAlphaShowsHiddenPixels)
{
    Bitmap32 source = Quad();
    Bitmap32 target = Filled(4, 4, kBack);
    // With both flags set, target (2, 2) takes source pixel (1, 1), which has become opaque white.
    // Every target pixel outside {1, 1, 3, 3} becomes 0x00000000.
    DrawScaled(source, target, {1, 1, 3, 3}, true, true, nullptr);
    EXPECT_EQ(target.Pixel(2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(source.Pixel(1, 1), 0xFFFFFFFFu);  // the source itself was made opaque
    EXPECT_EQ(target.Pixel(0, 0), 0x00000000u);
    EXPECT_EQ(target.Pixel(3, 3), 0x00000000u);
}

TEST(DrawScaled, MaskIsScaledIntoTheRectangleAndHidesOutsideIt)
{
    Bitmap32 source = Filled(3, 3, 0xFF204060);
    Bitmap32 mask(2, 1);
    mask.SetPixel(0, 0, 0xFFFFFFFF);
    mask.SetPixel(1, 0, 0xFF000000);
    Bitmap32 target = Filled(4, 3, 0xFF000000);
    // The 2 x 1 mask is stretched across the 4 columns: the white left half keeps the picture's
    // alpha, and the black right half gives alpha 0 with the colour left as it was.
    DrawScaled(source, target, target.BoundsRect(), true, false, &mask);
    EXPECT_EQ(target.Pixel(0, 1), 0xFF204060u);
    EXPECT_EQ(target.Pixel(3, 1), 0x00204060u);

    // A picture drawn into part of the frame: the mask's black surround hides the rest.
    Bitmap32 white = Filled(1, 1, 0xFFFFFFFF);
    Bitmap32 partial = Filled(4, 4, 0xFF000000);
    // A 1 x 1 white mask scaled into the 2 x 2 rectangle still leaves target pixels outside that
    // rectangle at alpha 0.
    DrawScaled(source, partial, {0, 0, 2, 2}, true, false, &white);
    EXPECT_EQ(partial.Pixel(1, 1), 0xFF204060u);
    EXPECT_EQ(AlphaOf(partial.Pixel(2, 2)), 0);

    // A mask that failed to load hides the picture entirely.
    Bitmap32 empty;
    Bitmap32 hidden = Filled(2, 2, 0xFF000000);
    DrawScaled(source, hidden, hidden.BoundsRect(), true, false, &empty);
    EXPECT_EQ(AlphaOf(hidden.Pixel(0, 0)), 0);
}

}  // namespace
}  // namespace ss
