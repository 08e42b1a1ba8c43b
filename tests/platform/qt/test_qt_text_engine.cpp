// The text engine on Qt with the fonts pinned to DejaVu: sizes, what it draws where, fallback
// faces, and caption labels from item records with hostile texts.

#include "core/codepage1252.h"
#include "package/records.h"
#include "platform/qt/qt_text_engine.h"
#include "qt_application.h"
#include "render/caption_label.h"
#include "show/components/overlay_layers.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ss {
namespace {

// Before anything in this program asks fontconfig.
const bool kFontsPinned = setenv("FONTCONFIG_FILE", SCREENSHOW_TEST_DATA "/fonts/fonts.conf", 1) == 0;

// Each test gets a fresh fixture and so its own engine. SetUp runs before the test body, so every
// drawing below happens with the fonts pinned and an application in place.
class QtText : public ::testing::Test {
protected:
    void SetUp() override
    {
        // kFontsPinned was set during static initialisation, before any test ran. Asserting it
        // here stops each test if setenv failed, instead of comparing pixels drawn with whatever
        // fonts the machine has.
        ASSERT_TRUE(kFontsPinned);
        test::EnsureApplication();
    }
    // The text drawn white on black.
    Bitmap32 Drawn(const TextFont& font, const std::string& text, int width = 300, int height = 60)
    {
        // Drawing at (4, 4) on opaque black makes any pixel with non-zero red, green or blue count
        // as ink, which is what Inked looks for.
        Bitmap32 b(width, height);
        b.Clear(0xFF000000);
        engine.Draw(b, 4, 4, font, text, 0xFFFFFFFF);
        return b;
    }
    static bool Same(const Bitmap32& a, const Bitmap32& b)
    {
        // Sizes are compared first, so std::equal only reads b's pixels when it has exactly Width
        // times Height of them; the size_t casts keep that product from overflowing int.
        return a.Width() == b.Width() && a.Height() == b.Height() &&
               std::equal(a.Bits(), a.Bits() + size_t(a.Width()) * size_t(a.Height()), b.Bits());
    }
    static Rect Inked(const Bitmap32& b)
    {
        Rect r;
        // Alpha is ignored, and the box grows by each inked pixel's 1 by 1 rectangle, so the
        // result bounds all ink.
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x)
                if (b.Pixel(x, y) & 0xFFFFFF)
                    r = Union(r, MakeRect(x, y, 1, 1));
        return r;
    }

    QtTextEngine engine;
};

TEST_F(QtText, SizesInPointsAndInCellPixels)
{
    EXPECT_EQ(engine.Measure({"DejaVu Sans", -15, 0}, "Ag").Height, 20) << "a cell of 15 x 96 / 72 pixels";
    // Positive sizes are checked only against each other: doubling the size must double the line
    // height within 2 pixels, and a longer string must measure wider.
    const TextExtent twenty = engine.Measure({"DejaVu Sans", 20, 0}, "Ag");
    const TextExtent forty = engine.Measure({"DejaVu Sans", 40, 0}, "Ag");
    EXPECT_NEAR(forty.Height, 2 * twenty.Height, 2);
    EXPECT_GT(engine.Measure({"DejaVu Sans", 20, 0}, "AgAg").Width, twenty.Width);
}

TEST_F(QtText, DrawsWithinTheMeasuredLineBoxTheSameEveryTime)
{
    const TextFont font{"DejaVu Sans", 20, kFontItalic};
    const TextExtent size = engine.Measure(font, "Hello, Wörld");
    const Bitmap32 once = Drawn(font, "Hello, Wörld");
    const Rect ink = Inked(once);
    EXPECT_FALSE(ink.IsEmpty());
    // Ink must fall inside the line box that starts at the draw origin, rows 4 to 4 + Height, and
    // may reach two pixels left of the origin at x = 2.
    EXPECT_GE(ink.Top, 4);
    EXPECT_LE(ink.Bottom, 4 + size.Height);
    EXPECT_GE(ink.Left, 2);
    EXPECT_LE(ink.Right, 4 + size.Width + size.Height / 4) << "the slant may lean past the advance";
    EXPECT_TRUE(Same(once, Drawn(font, "Hello, Wörld")));
    // Partly outside the target: clipped, nothing else.
    Bitmap32 small(10, 10);
    // This has no expectation: the test only requires that drawing at a negative origin into a 10
    // by 10 bitmap completes.
    engine.Draw(small, -30, -8, font, "Hello, Wörld", 0xFFFFFFFF);
}

TEST_F(QtText, FacesFallBackAsTheDesktopDoes)
{
    const Bitmap32 dejaVu = Drawn({"DejaVu Sans", 20, 0}, "Fallback");
    // Verdana and a made-up name must both draw exactly what DejaVu Sans draws. A serif family or
    // bold must change the pixels, which shows that Same notices a different face.
    EXPECT_TRUE(Same(Drawn({"Verdana", 20, 0}, "Fallback"), dejaVu));
    EXPECT_TRUE(Same(Drawn({"No Such Face At All", 20, 0}, "Fallback"), dejaVu));
    EXPECT_FALSE(Same(Drawn({"DejaVu Serif", 20, 0}, "Fallback"), dejaVu));
    EXPECT_FALSE(Same(Drawn({"DejaVu Sans", 20, kFontBold}, "Fallback"), dejaVu));
}

// The caption bytes are decoded from Windows-1252 before drawing. The label's overlay goes into
// layer, which the tests inspect beside the returned 640 by 200 frame.
Bitmap32 LabelledFrame(QtTextEngine& engine, const ItemRecord& item, TBitmapOverlay& layer)
{
    Bitmap32 frame(640, 200);
    frame.Clear(0xFF204060);
    DrawLabel(engine, DecodeCp1252(item.caption), LabelStyleOf(item), frame, layer);
    return frame;
}

TEST_F(QtText, ALabelWithoutSizeOrFontIsTwentyPointVerdana)
{
    ItemRecord plain;
    plain.caption = "Default label";
    plain.fontcolor = 0x00FFFFFF;
    plain.labelantialiased = 1;
    ItemRecord spelled = plain;
    spelled.fontname = "Verdana";
    spelled.fontsize = 20;
    ItemRecord larger = spelled;
    larger.fontsize = 28;
    TBitmapOverlay a, b, c;
    // An unset name and size must give the same frame and the same overlay as Verdana at 20. Size
    // 28 must differ, which shows the comparison sees a size change.
    EXPECT_TRUE(Same(LabelledFrame(engine, plain, a), LabelledFrame(engine, spelled, b)));
    EXPECT_TRUE(Same(a.Bitmap, b.Bitmap));
    EXPECT_FALSE(Same(LabelledFrame(engine, larger, c), LabelledFrame(engine, spelled, b)));
}

TEST_F(QtText, HostileCaptionsGiveBoundedLabels)
{
    ItemRecord item;
    item.labelantialiased = 1;
    item.labelshadow = 1;
    // Control characters and the five bytes Windows-1252 leaves undefined.
    item.caption = std::string("\x01\x02 bell\x07 tab\t and \x81\x8D\x8F\x90\x9D \x7F end");
    TBitmapOverlay layer;
    LabelledFrame(engine, item, layer);
    EXPECT_FALSE(layer.Bitmap.Empty());

    // Far more than the frame can show: the layer is cut to the frame.
    for (const std::string& huge : {std::string(100000, 'W'), [] {
                                        std::string lines;
                                        for (int i = 0; i < 5000; ++i)
                                            lines += "line " + std::to_string(i) + "\r\n";
                                        return lines;
                                    }()}) {
        for (int antialiased : {0, 1}) {
            item.caption = huge;
            item.labelantialiased = antialiased;
            item.labelposition = 4;
            LabelledFrame(engine, item, layer);
            // Whatever the caption, the reused layer must lie within the 640 by 200 frame and
            // start at non-negative coordinates.
            EXPECT_LE(layer.Width(), 640);
            EXPECT_LE(layer.Height(), 200);
            EXPECT_GE(layer.X, 0);
            EXPECT_GE(layer.Y, 0);
        }
    }
}

}  // namespace
}  // namespace ss
