// The news panel's box on box glyphs (characters half the points wide, the points high).
#include "common/box_text_engine.h"
#include "online/rss_panel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ss {
namespace {

constexpr Color32 kRed = 0xFFFF0000;

struct Panel {
    test::BoxTextEngine Engine;
    RssPanelStyle Style;
    TBitmapOverlay Background, Text;

    Panel()
    {
        Style.Font = {"Sans", 20, 0};
        Style.FontColour = kRed;
        Style.Margin = 20;
    }
    void Compose(const std::string& title, const std::string& description, int width = 400, int height = 300)
    {
        TRssItem item;
        item.Title = title;
        item.Description = description;
        ComposeRssPanel(Engine, Style, item, width, height, Background, Text);
    }
};

std::string Words(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "word ";
    return s;
}

TEST(RssPanel, ShortTitleGetsACompactBoxOfAboutFiveToTwo)
{
    Panel p;
    p.Compose("Hello", "");
    // "Hello" at 22 points: 55 x 22; the text area is sqrt(2.5 * 55 * 22) = 55 wide. The box adds a
    // space and 7 pixels (pad 17) on the left, 7 on the right, pad above and below.
    const int pad = 10 + 7;
    EXPECT_EQ(p.Background.Width(), 55 + pad + 7);
    EXPECT_EQ(p.Background.Height(), 22 + 2 * pad);
    EXPECT_EQ(p.Text.GetBounds(), p.Background.GetBounds());
}

TEST(RssPanel, LongTextsSpanTheWholeAvailableArea)
{
    struct Case {
        const char* Name;
        std::string Description;
        int FrameHeight;
    };
    // Thirty words fit under the title in the full width, but not in the narrowed box.
    const Case cases[] = {{"narrowed text too tall", Words(30), 200}, {"text taller than the frame", Words(500), 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Panel p;
        p.Compose("Title", c.Description, 400, c.FrameHeight);
        EXPECT_EQ(p.Background.GetBounds(), MakeRect(20, 20, 400 - 40, c.FrameHeight - 40));
    }
}

TEST(RssPanel, PlacesTheBoxByItsPosition)
{
    const int bw = 79, bh = 56, W = 400, H = 300, m = 20;
    const Point expected[] = {{(W - bw) / 2, (H - bh) / 2},
                              {m, m},
                              {W - m - bw, m},
                              {(W - bw) / 2, m},
                              {m, H - m - bh},
                              {W - m - bw, H - m - bh},
                              {(W - bw) / 2, H - m - bh},
                              {0, 0}};
    for (int position = 0; position < 8; ++position) {
        Panel p;
        p.Style.Position = position;
        p.Compose("Hello", "");
        EXPECT_EQ(p.Background.X, expected[position].X) << position;
        EXPECT_EQ(p.Background.Y, expected[position].Y) << position;
    }
}

TEST(RssPanel, BackgroundTextAndShadow)
{
    // The "H" of the title stands at (18, 17) in the box, 11 x 22; its shadow one pixel right
    // and down shows below the line, where no glyph is.
    const Point glyph{23, 22}, shadowOnly{29, 39}, outside{2, 2};
    for (const bool transparent : {false, true}) {
        for (const bool shadow : {false, true}) {
            Panel p;
            p.Style.TransparentBack = transparent;
            p.Style.Shadow = shadow;
            p.Compose("Hello", "");
            EXPECT_EQ(p.Background.Bitmap.Pixel(5, 5), transparent ? 0x00000000u : 0x7FFFFFFFu);
            EXPECT_EQ(p.Text.Bitmap.Pixel(glyph.X, glyph.Y), kRed);
            EXPECT_EQ(p.Text.Bitmap.Pixel(outside.X, outside.Y), 0x00000000u);
            EXPECT_EQ(p.Text.Bitmap.Pixel(shadowOnly.X, shadowOnly.Y), shadow ? 0xFF000000u : 0x00000000u);
        }
    }
}

TEST(RssPanel, MarkupPutsTheTitleFirstAndTrimsTheEnds)
{
    TRssItem item;
    item.Title = "T";
    item.Description = "d \r\n\t";
    EXPECT_EQ(RssPanelMarkup(item), "<b><big>T</big></b><br />d");
}

}  // namespace
}  // namespace ss
