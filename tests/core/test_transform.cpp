#include "core/bitmap32.h"

#include "core/pictures.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

using test::Noise;
using test::Numbered;
using test::Pixels;

TEST(Transform, IdentityAndWholePixelShiftsCopy)
{
    const Bitmap32 src = Numbered(7, 5);
    Bitmap32 dst(7, 5);
    src.DrawTransformed(dst, Affine::Identity());
    EXPECT_EQ(Pixels(dst), Pixels(src));

    Bitmap32 shifted(7, 5);
    src.DrawTransformed(shifted, Affine::Translation(-2, 1));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(shifted.Pixel(x, y), src.PixelS(x + 2, y - 1)) << x << "," << y;
}

TEST(Transform, QuarterTurnMovesPixelsExactly)
{
    const Bitmap32 src = Numbered(4, 3);
    Bitmap32 dst(3, 4);
    // Counter-clockwise about the origin, then down into view: pixel (x, y) lands on (y, 3 - x).
    src.DrawTransformed(dst, Affine::Rotation(90, 0, 0).Then(Affine::Translation(0, 4)));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(dst.Pixel(x, y), src.Pixel(3 - y, x)) << x << "," << y;
}

TEST(Transform, ScalingMatchesTheScaledDraw)
{
    Bitmap32 src = Numbered(5, 4);
    src.Filter = StretchFilter::Linear;
    Bitmap32 viaDraw(10, 12), viaMap(10, 12);
    src.DrawTo(viaDraw, MakeRect(0, 0, 10, 12));
    src.DrawTransformed(viaMap, Affine::Scaling(2, 3));
    EXPECT_EQ(Pixels(viaMap), Pixels(viaDraw));
}

TEST(Transform, SourceRectLimitsTheDrawnAreaButNotTheFilter)
{
    const Bitmap32 src = Numbered(4, 4);
    Bitmap32 dst(4, 4);
    src.DrawTransformed(dst, Affine::Identity(), {1, 1, 3, 3});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dst.Pixel(x, y), (Rect{1, 1, 3, 3}.Contains(x, y) ? src.Pixel(x, y) : 0u));

    // Half a pixel to the right: the inner area's left column mixes in the frame pixel.
    Bitmap32 half(4, 4);
    src.DrawTransformed(half, Affine::Translation(0.5, 0), {1, 1, 3, 3});
    EXPECT_EQ(half.Pixel(1, 1), 0xFF000101u);  // halfway between (0, 1) and (1, 1), rounded up
    EXPECT_EQ(half.Pixel(2, 1), 0xFF000102u);
    EXPECT_EQ(half.Pixel(3, 1), 0u);  // its nearest source pixel (3, 1) is outside the area
}

TEST(Transform, BlendsAndSkipsWhatCannotBeDrawn)
{
    Bitmap32 src(2, 2);
    src.Clear(0x80FFFFFF);
    src.MasterAlpha = 128;
    Bitmap32 dst(2, 2);
    dst.Clear(0xFF000000);
    src.DrawTransformed(dst, Affine::Identity());
    EXPECT_EQ(dst.Pixel(1, 1), 0xFF404040u);

    dst.Clear(0xFF000000);
    src.DrawTransformed(dst, Affine::Scaling(0, 1));
    src.DrawTransformed(dst, Affine::Translation(1e300, 0));
    src.DrawTransformed(dst, Affine::Scaling(1e-9, 1e-9));
    src.DrawTransformed(dst, Affine::Identity(), {5, 5, 9, 9});
    src.MasterAlpha = 0;
    src.DrawTransformed(dst, Affine::Identity());
    EXPECT_EQ(Pixels(dst), std::vector<Color32>(4, 0xFF000000u));
}

// The one-pass draw over a background gives the pixels of copying the background and drawing
// over it: where the picture lands, at its blended edges, off the frame and when nothing at all
// is drawn; whatever the destination held before.
TEST(Transform, DrawingOverABackgroundEqualsCopyingItFirst)
{
    Bitmap32 picture = Noise(48, 36, 3);
    picture.FillRect({0, 0, 48, 1}, 0);  // a clear frame row, as the motion picture has
    const Bitmap32 background = Noise(64, 50, 4);
    const struct {
        const char* Name;
        Affine Map;
        uint8_t Master;
    } cases[] = {
        {"turned and enlarged, corners off the frame",
         Affine::Rotation(17, 24, 18).Then(Affine::Scaling(1.6, 1.6)).Then(Affine::Translation(-5, -3)), 255},
        {"small, inside, half transparent", Affine::Rotation(-40, 24, 18).Then(Affine::Translation(10, 8)), 128},
        {"beyond the frame", Affine::Translation(500, 0), 255},
        {"singular", Affine::Scaling(0, 1), 255},
        {"not drawn at all", Affine::Identity(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        picture.MasterAlpha = c.Master;
        Bitmap32 expected = background;
        picture.DrawTransformed(expected, c.Map, {1, 1, 47, 35});
        Bitmap32 fused = Noise(64, 50, 5);
        picture.DrawTransformedOver(background, fused, c.Map, {1, 1, 47, 35});
        EXPECT_EQ(Pixels(fused), Pixels(expected));
    }
}

TEST(Transform, RotatedPictureStaysInsideItsOutline)
{
    Bitmap32 src(40, 30);
    src.Clear(0xFFFFFFFF);
    Bitmap32 dst(60, 60);
    src.DrawTransformed(dst, Affine::Rotation(30, 20, 15).Then(Affine::Translation(10, 15)));
    // The centre is covered; the corners of the destination, far outside the turned
    // rectangle, are not.
    EXPECT_EQ(dst.Pixel(30, 30), 0xFFFFFFFFu);
    EXPECT_EQ(dst.Pixel(0, 0), 0u);
    EXPECT_EQ(dst.Pixel(59, 59), 0u);
    int covered = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            covered += dst.Pixel(x, y) != 0;
    EXPECT_NEAR(covered, 1200, 40);
}

}  // namespace
}  // namespace ss
