#include "core/pixel_math.h"

#include "core/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ss {
namespace {

TEST(Blend, Div255RoundsToNearestOverTheWholeRange)
{
    for (uint32_t x = 0; x <= 255 * 255; ++x)
        ASSERT_EQ(Div255(x), (x + 127) / 255) << x;
}

TEST(Blend, SourceOverOfStraightColours)
{
    struct Case {
        Color32 Dst, Src;
        uint32_t Master;
        Color32 Expected;
    };
    const Case cases[] = {
        {0xFF102030, 0x00FFFFFF, 255, 0xFF102030},  // transparent source leaves the pixel
        {0xFF102030, 0xFFA0B0C0, 255, 0xFFA0B0C0},  // opaque source replaces it
        {0xFF0000FF, 0x80FF0000, 255, 0xFF80007F},  // half: 255*128/255 = 128, 255*127/255 = 127
        {0xFF000000, 0xFFFFFFFF, 128, 0xFF808080},  // master alpha alone: a crossfade weight
        {0xFF000000, 0xFFFFFFFF, 1, 0xFF010101},   {0xFF102030, 0xFFFFFFFF, 0, 0xFF102030},
        {0xFF000000, 0x80FFFFFF, 128, 0xFF404040},  // 128*128/255 = 64
        {0x00000000, 0x80FF8040, 255, 0x80FF8040},  // onto nothing: the source as it is
        {0x00102030, 0xFF804020, 128, 0x80804020},  // onto nothing, master alpha scales alpha only
        {0x40102030, 0xFFA0B0C0, 255, 0xFFA0B0C0},  // opaque source over a translucent pixel
        {0x800000FF, 0x80FF0000, 255, 0xC0AA0055},  // both translucent: alpha 128 + 64
        {0x01FFFFFF, 0x02000000, 255, 0x03555555},  // 255*1/3: faint colours stay exact
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlendPixel(c.Dst, c.Src, c.Master), c.Expected)
            << std::hex << c.Dst << " " << c.Src << " " << std::dec << c.Master;
}

TEST(Blend, DrawInBlendModeUsesMasterAlpha)
{
    Bitmap32 dst(2, 1);
    dst.Clear(0xFF000000);
    Bitmap32 src = test::Picture({{0xFFFFFFFF, 0x80FFFFFF}});
    src.Mode = DrawMode::Blend;
    src.MasterAlpha = 128;
    src.DrawTo(dst, 0, 0);
    EXPECT_EQ(dst.Pixel(0, 0), 0xFF808080u);
    EXPECT_EQ(dst.Pixel(1, 0), 0xFF404040u);

    src.Mode = DrawMode::Opaque;  // copies, alpha included, whatever the master alpha
    src.DrawTo(dst, 0, 0);
    EXPECT_EQ(test::Pixels(dst), test::Pixels(src));
}

// Drawing over another picture into a third is the copy of that picture with the draw on it,
// clipped to all three; pixels outside stay as they were.
TEST(Blend, DrawOverEqualsCopyThenDraw)
{
    const Rect rects[] = {{0, 0, 9, 7}, {-3, 2, 20, 5}, {4, -1, 6, 30}, {5, 5, 2, 2}};
    for (const Rect& r : rects)
        for (uint8_t master : {0, 90, 255}) {
            Bitmap32 src = test::Noise(9, 7, 1), under = test::Noise(8, 6, 2), dst = test::Noise(9, 7, 3);
            src.Mode = DrawMode::Blend;
            src.MasterAlpha = master;
            Bitmap32 expected = dst;
            const Rect clipped{std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, 8), std::min(r.Bottom, 6)};
            under.DrawTo(expected, clipped, clipped);
            src.DrawTo(expected, clipped, clipped);
            src.DrawOver(under, dst, r);
            EXPECT_EQ(test::Pixels(dst), test::Pixels(expected)) << r.Left << "," << r.Top << " " << int(master);
        }
}

TEST(Blend, BilinearWeights)
{
    EXPECT_EQ(BilinearPixel(0x10203040, 0, 0, 0, 0, 0), 0x10203040u);
    EXPECT_EQ(BilinearPixel(0, 0xFFFFFFFF, 0, 0, 128, 0), 0xFFFFFFFFu);
    EXPECT_EQ(BilinearPixel(0, 0, 0xFF000000, 0, 0, 128), 0xFF000000u);
    EXPECT_EQ(BilinearPixel(0, 0xFF, 0, 0, 64, 0), 0x80u);         // 255/2 = 127.5 rounds up
    EXPECT_EQ(BilinearPixel(0, 0xFF, 0xFF, 0xFF, 64, 64), 0xBFu);  // 3/4 of 255 = 191.25
}

}  // namespace
}  // namespace ss
