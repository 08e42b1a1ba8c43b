/*
 * Checks the per-picture treatments: grey conversion, flips, the white border, alpha taken from a
 * mask, loading a mask from BMP or GIF bytes, keying out transparent pixels, and turning Windows
 * colour values into ARGB. The two mask byte arrays are 2 x 1 files built by hand, so the decoded
 * pixels can be checked exactly.
 */
#include "render/system_colours.h"
#include "render/treatments.h"
#include "render/treatments_key_out.h"
#include "render/treatments_mask.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ss {
namespace {

Bitmap32 Filled(int w, int h, Color32 c)
{
    Bitmap32 b(w, h);
    b.Clear(c);
    return b;
}

// The cases show the weights 0.3 red, 0.6 green and 0.1 blue. For 100, 50, 25 that gives 30 + 30 +
// 2.5 = 62.5, which rounds to the even 62. Alpha 0x7F passes through unchanged.
TEST(MakeGrey, UsesExactWeightsWithHalvesToEven)
{
    struct Case {
        int r, g, b, grey;
    };
    const Case cases[] = {
        {255, 255, 255, 255}, {10, 0, 0, 3}, {5, 0, 0, 2},  // 1.5 -> 2
        {15, 0, 0, 4},                                      // 4.5 -> 4
        {0, 0, 5, 0},                                       // 0.5 -> 0
        {0, 0, 15, 2},                                      // 1.5 -> 2
        {0, 1, 0, 1},                                       // 0.6
        {100, 50, 25, 62},                                  // 62.5 -> 62
        {101, 50, 25, 63},                                  // 62.8
    };
    for (const Case& c : cases) {
        Bitmap32 b = Filled(1, 1, Argb(0x7F, c.r, c.g, c.b));
        MakeGrey(b);
        EXPECT_EQ(b.Pixel(0, 0), Argb(0x7F, c.grey, c.grey, c.grey)) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(ApplyItemTreatments, MirrorsAndGreysAsTheFlagsAsk)
{
    Bitmap32 b(2, 2);
    b.SetPixel(0, 0, 0xFF0000FF);
    b.SetPixel(1, 0, 0xFF00FF00);
    b.SetPixel(0, 1, 0xFFFF0000);
    b.SetPixel(1, 1, 0x80FFFFFF);

    Bitmap32 h(b);
    // WhiteBorder leaves the bitmap's pixels unchanged here; only the flip moves pixel (1, 0) to
    // (0, 0).
    ApplyItemTreatments(h, FlipHorizontal | WhiteBorder);
    EXPECT_EQ(h.Pixel(0, 0), 0xFF00FF00u);
    EXPECT_EQ(h.Pixel(0, 1), 0x80FFFFFFu);

    Bitmap32 both(b);
    ApplyItemTreatments(both, FlipHorizontal | FlipVertical | Grayscale);
    EXPECT_EQ(both.Pixel(0, 0), 0x80FFFFFFu);
    EXPECT_EQ(both.Pixel(1, 1), 0xFF1A1A1Au);  // blue 255 -> 25.5 -> 26
    EXPECT_EQ(both.Pixel(0, 1), 0xFF999999u);  // green 255 -> 153
}

TEST(DrawWhiteBorder, TwentyRingsOutsideThePicture)
{
    Bitmap32 frame = Filled(50, 50, 0xFF000000);
    // The picture covers x and y 20..22. The border fills the square 0..42 around it, 20 pixels on
    // each side; pixels inside the picture and from 43 on stay black.
    DrawWhiteBorder(frame, {20, 20, 23, 23});
    const struct {
        int x, y;
        bool white;
    } probes[] = {
        {19, 19, true},  {0, 0, true},    {23, 23, true},  {42, 42, true}, {21, 0, true},
        {20, 20, false}, {22, 22, false}, {43, 43, false}, {43, 0, false}, {0, 43, false},
    };
    for (const auto& p : probes)
        EXPECT_EQ(frame.Pixel(p.x, p.y) == 0xFFFFFFFFu, p.white) << p.x << "," << p.y;
}

TEST(ApplyMaskAlpha, TakesTheSmallerAlphaAndSnapsNearWhiteToOpaque)
{
    struct Case {
        uint8_t alpha;
        Color32 mask;
        uint8_t result;
    };
    // The mask's blue channel gives the alpha, and the smaller of it and the picture's alpha is
    // kept. Blue 250 stays 250, but blue 251 or more makes the pixel fully opaque even when the
    // picture's alpha was 251.
    const Case cases[] = {
        {255, 0xFF000000, 0},   {255, 0xFF808080, 128}, {100, 0xFFC8C8C8, 100}, {255, 0xFFFAFAFA, 250},
        {255, 0xFFFBFBFB, 255}, {251, 0xFFFFFFFF, 255}, {255, 0xFF00FF80, 128},  // only blue counts
    };
    for (const Case& c : cases) {
        Bitmap32 b = Filled(1, 1, Argb(c.alpha, 1, 2, 3));
        Bitmap32 mask = Filled(1, 1, c.mask);
        ApplyMaskAlpha(b, &mask);
        EXPECT_EQ(b.Pixel(0, 0), Argb(c.result, 1, 2, 3)) << int(c.alpha) << " " << std::hex << c.mask;
    }
}

TEST(ApplyMaskAlpha, ScalesTheMaskAndIgnoresAMissingOne)
{
    Bitmap32 b = Filled(5, 3, 0xFF102030);
    Bitmap32 mask = Filled(1, 1, 0xFF404040);
    // The 1 x 1 mask is stretched over all 5 x 3 pixels, giving each one alpha 0x40. A null or
    // empty mask leaves the bitmap untouched.
    ApplyMaskAlpha(b, &mask);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(b.Pixel(x, y), 0x40102030u);

    Bitmap32 none = Filled(2, 2, 0xFF102030);
    Bitmap32 empty;
    ApplyMaskAlpha(none, nullptr);
    ApplyMaskAlpha(none, &empty);
    EXPECT_EQ(none.Pixel(1, 1), 0xFF102030u);
}

// 2 x 1, 24 bits: 0xFF302010 then mid grey.
const std::vector<uint8_t> kBmpMask = {
    'B',  'M',  62,   0,    0,    0,    0, 0, 0,    0,    54, 0, 0, 0,                     // file header
    40,   0,    0,    0,    2,    0,    0, 0, 1,    0,    0,  0, 1, 0, 24, 0, 0, 0, 0, 0,  // info header
    8,    0,    0,    0,    0x13, 0x0B, 0, 0, 0x13, 0x0B, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0,
    0x10, 0x20, 0x30, 0x80, 0x80, 0x80, 0, 0,  // one row, padded
};

// 2 x 1: white, then the transparent index.
const std::vector<uint8_t> kGifMask = {
    'G',  'I',  'F',  '8',  '9', 'a', 2, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0,  // two-colour table
    0x21, 0xF9, 4,    1,    0,   0,   1, 0,                                               // index 1 is transparent
    0x2C, 0,    0,    0,    0,   2,   0, 1, 0, 0,                                         // image 2 x 1
    2,    2,    0x44, 0x0A, 0,                                                            // LZW: clear, 0, 1, end
    0x3B,
};

TEST(LoadMask, DecodesByMaskFormatAndMakesTransparencyHide)
{
    Bitmap32 mask;
    // Format 0 reads BMP bytes stored blue first, so 10 20 30 becomes 0x302010. Formats 2 and 7
    // read GIF, where the transparent index becomes opaque black, so it hides the picture.
    ASSERT_TRUE(LoadMask(kBmpMask, 0, mask));
    ASSERT_EQ(mask.Width(), 2);
    EXPECT_EQ(mask.Pixel(0, 0) & 0x00FFFFFF, 0x302010u);
    EXPECT_EQ(mask.Pixel(1, 0) & 0x00FFFFFF, 0x808080u);

    for (int gifFormat : {2, 7}) {
        ASSERT_TRUE(LoadMask(kGifMask, gifFormat, mask));
        ASSERT_EQ(mask.Width(), 2);
        EXPECT_EQ(mask.Pixel(0, 0), 0xFFFFFFFFu);
        EXPECT_EQ(mask.Pixel(1, 0), 0xFF000000u);
    }

    // The wrong decoder for the bytes fails and leaves no stale mask behind.
    EXPECT_FALSE(LoadMask(kGifMask, 1, mask));
    // A failed load empties the mask, and empty input fails as well.
    EXPECT_TRUE(mask.Empty());
    EXPECT_FALSE(LoadMask({}, 0, mask));
}

TEST(KeyOutTransparent, TransparentPixelsTakeTheBackgroundColourAndStayTransparent)
{
    Bitmap32 b(3, 1);
    b.SetPixel(0, 0, 0x00000000);
    b.SetPixel(1, 0, 0x00123456);
    b.SetPixel(2, 0, 0xFF000000);  // visible black, e.g. the transparent index's colour elsewhere
    // The key colour is stored blue first, so 0x00CCBBAA becomes RGB 0xAABBCC. It is written only
    // where alpha is 0, and alpha stays 0 there.
    KeyOutTransparent(b, 0x00CCBBAA);
    EXPECT_EQ(b.Pixel(0, 0), 0x00AABBCCu);
    EXPECT_EQ(b.Pixel(1, 0), 0x00AABBCCu);
    EXPECT_EQ(b.Pixel(2, 0), 0xFF000000u);
}

TEST(ToArgb, WindowsColoursAndClassicSystemColours)
{
    const struct {
        uint32_t colour;
        Color32 argb;
    } cases[] = {
        {0x00332211, 0xFF112233}, {0x7F332211, 0xFF112233},
        {0x00000000, 0xFF000000}, {0x8000000F, 0xFFD4D0C8},  // button face
        {0xFF000005, 0xFFFFFFFF},                            // window
        {0xFF000001, 0xFF3A6EA5},                            // desktop
        {0xFF0000FF, 0xFF000000},                            // no such system colour
    };
    // The low three bytes are swapped from blue-first order and a high byte of 0x7F is ignored. A
    // high byte of 0x80 or 0xFF selects a system colour by its low index, and an index with no
    // entry gives opaque black.
    for (const auto& c : cases)
        EXPECT_EQ(ToArgb(int32_t(c.colour)), c.argb) << std::hex << c.colour;
}

}  // namespace
}  // namespace ss
