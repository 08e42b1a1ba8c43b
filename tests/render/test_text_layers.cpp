// Caption labels, the supersampled line, the transparent layer from two renderings, and the
// logo, on a text engine of box glyphs (10 x 20 pixels a character at 20 points).

#include "common/box_text_engine.h"
#include "common/test_pictures.h"
#include "core/pixel_math.h"
#include "render/black_white_alpha.h"
#include "render/caption_label.h"
#include "render/logo.h"
#include "render/text_drawing.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

using test::BoxTextEngine;

constexpr Color32 kFrame = 0xFF336699;
constexpr Color32 kText = 0xFFFFEE00;
constexpr Color32 kBox = 0xFF102030;

Bitmap32 Frame(int w, int h)
{
    Bitmap32 b(w, h);
    b.Clear(kFrame);
    return b;
}

TextLabelStyle Style(bool transparent, bool antialiased, bool shadow)
{
    TextLabelStyle s;
    s.Font = {"Verdana", 20, 0};
    s.TextColour = kText;
    s.BackColour = kBox;
    s.Transparent = transparent;
    s.Antialiased = antialiased;
    s.Shadow = shadow;
    return s;
}

std::span<const uint8_t> Bytes(const std::string& s)
{
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// A label of 200 x 20 at the bottom right, 10 pixels in, on 1024 x 768.
TEST(CaptionLabel, BottomRightLabelClaimsItsBoxAsLayer)
{
    BoxTextEngine engine;
    Bitmap32 frame = Frame(1024, 768);
    TextLabelStyle style = Style(false, false, false);
    style.Position = 4;
    style.Dx = style.Dy = 10;
    const std::string text = "ABCDEFGHIJKLMNOPQRST";
    EXPECT_EQ(DrawText32(engine, frame, text, style), (Rect{814, 738, 1014, 758}));

    frame.Clear(kFrame);
    TBitmapOverlay layer;
    DrawLabel(engine, text, style, frame, layer);
    EXPECT_EQ(layer.GetBounds(), (Rect{809, 733, 1019, 763}));
    EXPECT_EQ(frame.Pixel(809, 733), kBox);
    EXPECT_EQ(frame.Pixel(1018, 762), kBox);
    EXPECT_EQ(frame.Pixel(808, 733), kFrame);
    EXPECT_EQ(frame.Pixel(1019, 762), kFrame);
    EXPECT_EQ(frame.Pixel(814, 738), kText);
    // The layer is the label alone: opaque box and text, at the same places.
    EXPECT_EQ(layer.Bitmap.Pixel(0, 0), kBox);
    EXPECT_EQ(layer.Bitmap.Pixel(5, 5), kText);
}

TEST(CaptionLabel, ATransparentLabelShowsOnlyItsTextAndShadow)
{
    BoxTextEngine engine;
    Bitmap32 frame = Frame(400, 100);
    TBitmapOverlay layer;
    TextLabelStyle style = Style(true, false, true);
    style.Dx = 20;
    style.Dy = 30;
    DrawLabel(engine, "AB", style, frame, layer);  // text (20, 30)-(40, 50), shadow one pixel further
    EXPECT_EQ(frame.Pixel(16, 26), kFrame) << "no box";
    EXPECT_EQ(frame.Pixel(20, 30), kText);
    EXPECT_EQ(frame.Pixel(40, 50), 0xFF000000u) << "shadow";
    EXPECT_EQ(frame.Pixel(41, 51), kFrame);

    // Where the picture shows through, the layer is clear; text and shadow are opaque.
    const auto at = [&](int x, int y) { return layer.Bitmap.Pixel(x - layer.X, y - layer.Y); };
    EXPECT_EQ(AlphaOf(at(16, 26)), 0);
    EXPECT_EQ(at(20, 30), kText);
    EXPECT_EQ(at(40, 50), 0xFF000000u);
}

TEST(CaptionLabel, AntialiasedLinesFollowEachOtherByTheirDrawnHeight)
{
    BoxTextEngine engine;
    Bitmap32 frame = Frame(200, 100);
    const Rect claimed = DrawText32(engine, frame, "AB\r\nC", Style(true, true, false));
    EXPECT_EQ(frame.Pixel(15, 5), kText) << "B on the first line";
    EXPECT_EQ(frame.Pixel(5, 39), kText) << "C on the second line, rows 20 to 39";
    EXPECT_EQ(frame.Pixel(15, 25), kFrame);
    EXPECT_EQ(frame.Pixel(5, 40), kFrame);
    // One space wider than the text, two of them right of the widest drawn line.
    EXPECT_EQ(claimed.Left, 0);
    EXPECT_EQ(claimed.Right, 31 + 2 * 10);
}

TEST(CaptionLabel, LinesBreakAtEveryKindOfLineEnd)
{
    struct Case {
        std::string Text;
        std::vector<std::string_view> Lines;
    };
    const Case cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\n\nb\n", {"a", "", "b", ""}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitLines(c.Text), c.Lines) << c.Text;
}

TEST(SmoothTextLine, AveragesSupersampledCoverageAndKeepsToTheTarget)
{
    BoxTextEngine engine;
    Bitmap32 frame = Frame(200, 50);
    const TextFont font{"Verdana", 20, 0};
    // Half the colour's alpha as master alpha; "A" plus a space at twice the size is 40 wide.
    const auto size = DrawSmoothTextLine(engine, frame, 3, 4, font, 0x80FF0000, 1, "A");
    ASSERT_TRUE(size);
    EXPECT_EQ(size->Width, 21);
    EXPECT_EQ(size->Height, 20);
    EXPECT_EQ(frame.Pixel(3, 4), BlendPixel(kFrame, 0xFFFF0000, 0x80));
    EXPECT_EQ(frame.Pixel(13, 4), kFrame);
    EXPECT_EQ(engine.Lines.back().Font.Points, 40);

    // A line far wider than the target renders only what lands in it.
    const std::string longLine(100000, 'W');
    const auto wide = DrawSmoothTextLine(engine, frame, 10, 0, font, 0xFFFFFFFF, 1, longLine);
    EXPECT_EQ(wide->Width, 1000011);
    EXPECT_LE(engine.Lines.back().TargetWidth, 2 * 190);
    EXPECT_EQ(frame.Pixel(199, 10), 0xFFFFFFFFu);

    Bitmap32 none;
    EXPECT_FALSE(DrawSmoothTextLine(engine, none, 0, 0, font, 0xFFFFFFFF, 1, "A"));
}

TEST(BlackWhiteAlpha, CoverageComesFromTheDifferenceOfTheTwoRenderings)
{
    struct Case {
        Color32 OnBlack, OnWhite, Expected;
    };
    const Case cases[] = {
        {0xFFFF0000, 0xFFFF0000, 0xFFFF0000},  // an opaque red box
        {0xFF808080, 0xFFFFFFFF, 0x80FFFFFF},  // white text at half coverage
        {0xFF404040, 0xFFBFBFBF, 0x807F7F7F},  // grey text at half coverage, truncated
        {0xFF000000, 0xFFFFFFFF, 0x00000000},  // nothing drawn
        {0xFF03FF03, 0xFFFFFFFF, 0x03FFFFFF},  // a channel above its alpha stays full
    };
    for (const Case& c : cases) {
        Bitmap32 black(1, 1), white(1, 1), out(1, 1);
        black.SetPixel(0, 0, c.OnBlack);
        white.SetPixel(0, 0, c.OnWhite);
        AlphaFromBlackWhite(out, black, white);
        EXPECT_EQ(out.Pixel(0, 0), c.Expected) << std::hex << c.OnBlack << " " << c.OnWhite;
    }
}

TEST(Logo, GifKeepsItsTransparentColourPngItsAlphaTheRestIsOpaque)
{
    const std::string gif = test::Gif(4, 1, {0xFF0000, 0x00FF00}, {{0, 0, 4, 1, {0, 1, 0, 1}, 1}}, false);
    const Bitmap32 fromGif = DecodeLogo(Bytes(gif), ".gif");
    ASSERT_EQ(fromGif.Width(), 4);
    EXPECT_EQ(fromGif.Pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(AlphaOf(fromGif.Pixel(1, 0)), 0);

    const Bitmap32 fromPng = DecodeLogo(Bytes(test::Png(2, 1, {0x80112233, 0xFF445566})), ".PNG");
    EXPECT_EQ(fromPng.Pixel(0, 0), 0x80112233u);

    const Bitmap32 fromBmp = DecodeLogo(Bytes(test::SolidBmp(3, 2, 0x123456)), ".BMP");
    EXPECT_EQ(fromBmp.Pixel(2, 1), 0xFF123456u);

    EXPECT_TRUE(DecodeLogo(Bytes("no picture"), ".PNG").Empty());
}

TEST(Logo, FollowsTheFrameItIsDrawnInto)
{
    Bitmap32 logo(10, 10);
    logo.Clear(0xFFFF0000);
    TBitmapOverlay layer;
    Bitmap32 small = Frame(100, 80), large = Frame(200, 100);
    DrawLogo(logo, 4, 5, 5, small, layer);
    EXPECT_EQ(layer.GetBounds(), (Rect{85, 65, 95, 75}));
    EXPECT_EQ(small.Pixel(85, 65), 0xFFFF0000u);
    DrawLogo(logo, 4, 5, 5, large, layer);
    EXPECT_EQ(layer.GetBounds(), (Rect{185, 85, 195, 95}));
    EXPECT_EQ(large.Pixel(194, 94), 0xFFFF0000u);
}

}  // namespace
}  // namespace ss
