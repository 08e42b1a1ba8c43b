/*
 * Tests Bitmap32::DrawTo when it scales a picture: nearest and linear filters, source rectangles
 * reaching beyond the picture, empty or inverted rectangles, clipping by the destination, and
 * blending. Expected values are worked out by mapping each destination pixel centre back into
 * source coordinates.
 */
#include "core/bitmap32.h"

#include "core/pictures.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

using test::Noise;
using test::Numbered;
using test::Picture;
using test::Pixels;

Bitmap32 Stretched(const Bitmap32& src, int w, int h, StretchFilter filter)
{
    // A copy, so setting the filter leaves the caller's picture unchanged.
    Bitmap32 s = src;
    s.Filter = filter;
    Bitmap32 dst(w, h);
    s.DrawTo(dst, MakeRect(0, 0, w, h));
    return dst;
}

TEST(Stretch, SameSizeIsACopy)
{
    const Bitmap32 src = Noise(7, 5, 1);
    for (StretchFilter f : {StretchFilter::Nearest, StretchFilter::Linear})
        EXPECT_EQ(Pixels(Stretched(src, 7, 5, f)), Pixels(src));
}

TEST(Stretch, NearestPicksTheSourcePixelUnderEachCentre)
{
    const Bitmap32 src = Picture({{1, 2, 3, 4}});
    EXPECT_EQ(Pixels(Stretched(src, 8, 1, StretchFilter::Nearest)), (std::vector<Color32>{1, 1, 2, 2, 3, 3, 4, 4}));
    // Halving: destination centres 0.5 and 1.5 map to source 1.0 and 3.0, which hold 2 and 4.
    EXPECT_EQ(Pixels(Stretched(src, 2, 1, StretchFilter::Nearest)), (std::vector<Color32>{2, 4}));
    // At a scale of 4/3, centres 0.5, 1.5 and 2.5 map to 0.67, 2.0 and 3.33, which are pixels 0, 2
    // and 3.
    EXPECT_EQ(Pixels(Stretched(src, 3, 1, StretchFilter::Nearest)), (std::vector<Color32>{1, 3, 4}));
}

TEST(Stretch, LinearInterpolatesBetweenCentresAndClampsAtEdges)
{
    const Bitmap32 src = Picture({{0xFF000000, 0xFF0000FF}});
    // Samples at -0.25, 0.25, 0.75 and 1.25 source pixels.
    EXPECT_EQ(Pixels(Stretched(src, 4, 1, StretchFilter::Linear)),
              (std::vector<Color32>{0xFF000000, 0xFF000040, 0xFF0000BF, 0xFF0000FF}));
    // The same weights down a column: 0.25 of 255 rounds to 0x40, and 0.75 of 255 rounds to 0xBF.
    const Bitmap32 column = Picture({{0xFF000000}, {0xFFFF0000}});
    EXPECT_EQ(Pixels(Stretched(column, 1, 4, StretchFilter::Linear)),
              (std::vector<Color32>{0xFF000000, 0xFF400000, 0xFFBF0000, 0xFFFF0000}));
}

TEST(Stretch, ALineOfAPictureStretchesWithoutItsNeighbours)
{
    const Bitmap32 src = Numbered(3, 3);
    for (StretchFilter f : {StretchFilter::Nearest, StretchFilter::Linear}) {
        Bitmap32 s = src;
        s.Filter = f;
        Bitmap32 dst(5, 3);
        // The source rectangle is column 1 alone. Even with linear filtering, every destination
        // pixel must equal that column, with nothing mixed in from columns 0 or 2.
        s.DrawTo(dst, MakeRect(0, 0, 5, 3), MakeRect(1, 0, 1, 3));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(dst.Pixel(x, y), src.Pixel(1, y)) << x << "," << y;
    }
}

TEST(Stretch, SourceRectBeyondThePictureDrawsOnlyTheRealPart)
{
    Bitmap32 src = Picture({{1, 2}, {3, 4}});
    Bitmap32 dst(8, 2);
    // The source spans x -2..2, so each source column takes two destination columns, and the first
    // four destination columns map to the missing left half and stay 0.
    src.DrawTo(dst, MakeRect(0, 0, 8, 2), {-2, 0, 2, 2});  // twice as wide; half of it is outside
    EXPECT_EQ(Pixels(dst), (std::vector<Color32>{0, 0, 0, 0, 1, 1, 2, 2, 0, 0, 0, 0, 3, 3, 4, 4}));
}

TEST(Stretch, EmptyOrInvertedRectanglesDrawNothing)
{
    const Bitmap32 src = Numbered(3, 3);
    // Zero width, zero height, inverted in x and inverted in y. Each is tried both as the
    // destination and as the source rectangle.
    const Rect rects[] = {{0, 0, 0, 5}, {0, 0, 5, 0}, {4, 0, 1, 3}, {0, 3, 3, 1}};
    for (const Rect& r : rects) {
        Bitmap32 dst(4, 4);
        src.DrawTo(dst, r);
        src.DrawTo(dst, MakeRect(0, 0, 4, 4), r);
        EXPECT_EQ(Pixels(dst), std::vector<Color32>(16, 0u));
    }
    Bitmap32 dst(4, 4);
    Bitmap32().DrawTo(dst, MakeRect(0, 0, 4, 4));
    // A width near the int range must not overflow into a drawn area.
    src.DrawTo(dst, {-2147483647, 0, 2147483647, 4});
    EXPECT_EQ(Pixels(dst), std::vector<Color32>(16, 0u));
}

// Clipping by the destination only hides pixels; it never moves the sampling grid.
TEST(Stretch, ClippingDoesNotChangeThePixelsDrawn)
{
    Bitmap32 src = Noise(5, 3, 7);
    src.Mode = DrawMode::Blend;
    src.MasterAlpha = 200;
    for (StretchFilter f : {StretchFilter::Nearest, StretchFilter::Linear}) {
        src.Filter = f;
        Bitmap32 whole(40, 30), part(10, 6);
        whole.Clear(0xFF336699);
        part.Clear(0xFF336699);
        src.DrawTo(whole, {7, 8, 27, 19}, {1, -1, 5, 3});
        // part's rectangle is whole's shifted by (-10, -10), so part (x, y) must equal whole (x +
        // 10, y + 10) pixel for pixel.
        src.DrawTo(part, {-3, -2, 17, 9}, {1, -1, 5, 3});
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 10; ++x)
                ASSERT_EQ(part.Pixel(x, y), whole.Pixel(x + 10, y + 10)) << x << "," << y;
    }
}

TEST(Stretch, BlendModeBlendsTheFilteredPixels)
{
    Bitmap32 src = Picture({{0x00FFFFFF, 0xFFFFFFFF}});
    src.Mode = DrawMode::Blend;
    src.Filter = StretchFilter::Linear;
    Bitmap32 dst(4, 1);
    dst.Clear(0xFF000000);
    src.DrawTo(dst, MakeRect(0, 0, 4, 1));
    // The alpha is interpolated along with the colour: the second pixel is white at alpha 0x40,
    // which blended over black gives 0x404040.
    EXPECT_EQ(Pixels(dst), (std::vector<Color32>{0xFF000000, 0xFF404040, 0xFFBFBFBF, 0xFFFFFFFF}));
}

}  // namespace
}  // namespace ss
