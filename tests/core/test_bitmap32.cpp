/*
 * Checks Bitmap32: new bitmaps come zeroed, ForceAlpha, Assign and AssignOpaque, resizing,
 * bounds-checked pixel access, in-place flips, clipped rectangle fills and frames, and opaque
 * draws that clip at a point, clip a partly outside source rectangle and read the original pixels
 * when a bitmap is drawn onto itself.
 */
#include "core/bitmap32.h"

#include "core/pictures.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ss {
namespace {

using test::Numbered;
using test::Picture;
using test::Pixels;

// ForceAlpha keeps the colour and sets alpha to 255. Assign copies the pixels together with Mode
// and MasterAlpha.
TEST(Bitmap32, SizeClearAssignAndForceAlpha)
{
    Bitmap32 b(3, 2);
    EXPECT_EQ(Pixels(b), std::vector<Color32>(6, 0u));
    b.Clear(0x80112233);
    b.ForceAlpha();
    EXPECT_EQ(b.Pixel(2, 1), 0xFF112233u);

    b.Mode = DrawMode::Blend;
    b.MasterAlpha = 7;
    Bitmap32 copy;
    copy.Assign(b);
    EXPECT_EQ(Pixels(copy), Pixels(b));
    EXPECT_EQ(copy.Mode, DrawMode::Blend);
    EXPECT_EQ(copy.MasterAlpha, 7);

    b.SetPixel(0, 0, 0x00445566);
    Bitmap32 opaque(1, 1);
    for (Bitmap32* target : {&opaque, &b}) {  // resized, and onto itself
        // AssignOpaque must force alpha to 255 and reset Mode and MasterAlpha both when it resizes
        // another bitmap and when the source is the bitmap itself.
        target->AssignOpaque(b);
        EXPECT_EQ(target->Pixel(0, 0), 0xFF445566u);
        EXPECT_EQ(target->Pixel(2, 1), 0xFF112233u);
        EXPECT_EQ(target->Mode, DrawMode::Opaque);
        EXPECT_EQ(target->MasterAlpha, 255);
    }

    b.SetSize(0, 5);
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(b.Width(), 0);
    b.Clear(1);  // harmless on an empty bitmap
    // This size is 2^29 pixels, 2 GiB at four bytes each, and it must throw length_error and leave
    // the bitmap empty.
    EXPECT_THROW(b.SetSize(1 << 15, 1 << 14), std::length_error);
    EXPECT_TRUE(b.Empty());
}

TEST(Bitmap32, BoundsCheckedAccess)
{
    Bitmap32 b(2, 2);
    // The S variants ignore writes outside the bitmap and read 0 there.
    b.SetPixelS(-1, 0, 5);
    b.SetPixelS(2, 1, 5);
    b.SetPixelS(1, 1, 9);
    EXPECT_EQ(Pixels(b), (std::vector<Color32>{0, 0, 0, 9}));
    EXPECT_EQ(b.PixelS(1, 1), 9u);
    EXPECT_EQ(b.PixelS(0, -1), 0u);
}

TEST(Bitmap32, FlipsMirrorInPlace)
{
    Bitmap32 b = Picture({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    b.FlipHorz();
    EXPECT_EQ(Pixels(b), (std::vector<Color32>{3, 2, 1, 6, 5, 4, 9, 8, 7}));
    b.FlipVert();
    EXPECT_EQ(Pixels(b), (std::vector<Color32>{9, 8, 7, 6, 5, 4, 3, 2, 1}));
    Bitmap32 even = Picture({{1}, {2}, {3}, {4}});
    even.FlipVert();
    EXPECT_EQ(Pixels(even), (std::vector<Color32>{4, 3, 2, 1}));
}

TEST(Bitmap32, FillAndFrameRectClip)
{
    Bitmap32 b(4, 3);
    // The rectangle is clipped to columns 0–1 and rows 1–2, so right and bottom are exclusive: the
    // 7s land at indices 4, 5, 8 and 9.
    b.FillRect({-5, 1, 2, 99}, 7);
    EXPECT_EQ(Pixels(b), (std::vector<Color32>{0, 0, 0, 0, 7, 7, 0, 0, 7, 7, 0, 0}));
    b.Clear(0);
    // A frame over the whole 4x3 bitmap leaves only the two middle pixels of the middle row unset.
    b.FrameRect({0, 0, 4, 3}, 1);
    EXPECT_EQ(Pixels(b), (std::vector<Color32>{1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1}));
    b.Clear(0);
    b.FrameRect({1, 1, 2, 2}, 3);  // a one-pixel frame is that pixel
    b.FrameRect({3, 0, 3, 3}, 3);  // empty: nothing
    EXPECT_EQ(Pixels(b), (std::vector<Color32>{0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0}));
}

// Opaque draws at a point: which destination pixels receive which source pixel.
TEST(Bitmap32, DrawAtPointClipsExactly)
{
    struct Case {
        int X, Y;
        // Row-major 3x3 destination after drawing the 2x2 source with its top-left at X, Y.
        std::vector<Color32> Expected;  // 3x3 destination, 0 = untouched
    };
    // Source pixels 1..4.
    const Case cases[] = {
        {0, 0, {1, 2, 0, 3, 4, 0, 0, 0, 0}},
        {-1, -1, {4, 0, 0, 0, 0, 0, 0, 0, 0}},
        {2, 2, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {-2, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {3, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {1, -1, {0, 3, 4, 0, 0, 0, 0, 0, 0}},
        {-2147483647, 2147483600, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    const Bitmap32 src = Picture({{1, 2}, {3, 4}});
    for (const Case& c : cases) {
        Bitmap32 dst(3, 3);
        // The last case puts the origin near the int limits, and it must still clip to nothing.
        src.DrawTo(dst, c.X, c.Y);
        EXPECT_EQ(Pixels(dst), c.Expected) << c.X << "," << c.Y;
    }
}

TEST(Bitmap32, DrawPartClipsSourceRectConsistently)
{
    const Bitmap32 src = Numbered(3, 3);
    Bitmap32 dst(4, 4);
    // The source rectangle reaches one pixel out on the left and top: only its real part is
    // drawn, at the place it would have had anyway.
    src.DrawTo(dst, MakeRect(0, 0, 3, 3), {-1, -1, 2, 2});
    // The column and row outside the source are dropped, so the destination pixel they would have
    // covered stays 0.
    EXPECT_EQ(dst.Pixel(0, 0), 0u);
    EXPECT_EQ(dst.Pixel(1, 1), src.Pixel(0, 0));
    EXPECT_EQ(dst.Pixel(2, 2), src.Pixel(1, 1));
    EXPECT_EQ(dst.Pixel(3, 3), 0u);
}

TEST(Bitmap32, DrawOntoItselfUsesTheOriginalPixels)
{
    Bitmap32 b = Picture({{1, 2, 3, 4}});
    // Shifting the row right by one gives 1,1,2,3; a copy that read pixels already overwritten
    // would give 1,1,1,1.
    b.DrawTo(b, MakeRect(1, 0, 3, 1), MakeRect(0, 0, 3, 1));
    EXPECT_EQ(Pixels(b), (std::vector<Color32>{1, 1, 2, 3}));
}

}  // namespace
}  // namespace ss
