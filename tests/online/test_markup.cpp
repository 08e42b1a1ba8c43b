// The markup renderer: layout facts on box glyphs (each character half the font's points wide,
// the points high), drawing on the real text engine.
#include "common/box_text_engine.h"
#include "online/markup_renderer.h"
#include "online/markup_text.h"
#include "platform/qt/qt_text_engine.h"

#include <gtest/gtest.h>

#include <chrono>

namespace ss {
namespace {

using test::BoxTextEngine;

constexpr Color32 kWhite = 0xFFFFFFFF;
constexpr Color32 kRed = 0xFFFF0000;

// Bundles a box-glyph engine, a 400 by 300 target and a canvas with a plain white 20-point font.
// The engine records each drawn run in Lines, which Word and Text read back.
struct Drawing {
    BoxTextEngine Engine;
    Bitmap32 Target;
    MarkupCanvas Canvas;
    MarkupOptions Options;

    Drawing()
    {
        Target.SetSize(400, 300);
        Canvas.Target = &Target;
        Canvas.Font = {"Sans", 20, 0};
        Canvas.FontColour = kWhite;
    }
    // The rectangle's text area starts one pixel in.
    MarkupExtent Draw(std::string_view markup, int width = 300, int height = 300)
    {
        // The rectangle is one pixel wider than width, so width is the text room left after that
        // offset. Width 300 gives a rectangle from 0 to 301.
        return DrawMarkup(Engine, Canvas, markup, {0, 0, width + 1, height}, Options);
    }
    // Returns the first run whose text matches exactly, trailing space included. A missing run
    // fails the test but returns an empty static record, so callers can still read its fields.
    const BoxTextEngine::Drawn& Word(std::string_view text) const
    {
        for (const auto& d : Engine.Lines)
            if (d.Text == text)
                return d;
        ADD_FAILURE() << "not drawn: " << text;
        static const BoxTextEngine::Drawn none{};
        return none;
    }
    std::string Text() const
    {
        std::string s;
        for (const auto& d : Engine.Lines)
            s += d.Text;
        return s;
    }
};

TEST(MarkupText, PreparesEntitiesEscapesAndLineBreaks)
{
    struct Case {
        const char* In;
        const char* Out;
    };
    // Known entities are replaced, with case ignored in their names, and &amp; becomes the doubled
    // ampersand. Unknown ones such as &eacute; and &nbsp; stay as written. CR LF and a lone CR
    // become <BR>, while a lone LF is dropped.
    const Case cases[] = {
        {"a&amp;b", "a&&b"},
        {"&AMP;&Quot;", "&&\""},
        {"&amp;quot;", "&\""},  // a replacement completes the next entity
        {"&copy; &euro; &mdash; &trade;", "\xC2\xA9 \xE2\x82\xAC - \xE2\x84\xA2"},
        {"&eacute; &nbsp; &unknown", "&eacute; &nbsp; &unknown"},
        {"x <#b> <#c>", "x #b <#c>"},
        {"a\r\nb\nc\rd", "a<BR>bc<BR>d"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrepareMarkup(c.In), c.Out) << c.In;
}

// A doubled ampersand shows as one. A single ampersand underlines the next character in its own
// run, and a tab shows as eight spaces.
TEST(MarkupText, AmpersandsShowAndUnderlineAsThePrimitiveDoes)
{
    const auto runs = ShownRuns("a&&b&c\t");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].Text, "a&b");
    EXPECT_EQ(runs[1].Text, "c");
    EXPECT_TRUE(runs[1].Underlined);
    EXPECT_EQ(runs[2].Text, std::string(8, ' '));
}

// <big> adds 2 points to the 20-point font, giving 22, and <b> adds bold. The description returns
// to plain 20 points on the next line at y 22. The width is the title's five glyphs at 22/2 = 11
// px, and the height is the two lines, 22 + 20.
TEST(Markup, TitleInBoldAndBigThenTheDescriptionInTheStartingFont)
{
    Drawing d;
    const MarkupExtent e = d.Draw("<b><big>Title</big></b><br />desc");
    const auto& title = d.Word("Title");
    EXPECT_EQ(title.Font.Points, 22);
    EXPECT_TRUE(title.Font.Style & kFontBold);
    EXPECT_EQ(title.X, 1);
    EXPECT_EQ(title.Y, 0);
    const auto& desc = d.Word("desc");
    EXPECT_EQ(desc.Font.Points, 20);
    EXPECT_EQ(desc.Font.Style, 0);
    EXPECT_EQ(desc.Y, 22);
    EXPECT_EQ(e.Width, 5 * 11);
    EXPECT_EQ(e.Height, 22 + 20);
}

TEST(Markup, BreaksLinesAtSpacesOnly)
{
    struct Case {
        const char* Name;
        const char* Markup;
        int Width;
        std::vector<std::pair<std::string, int>> WordsAndY;
    };
    // Glyphs are 10 px wide at 20 points, and runs keep their trailing space. With width 75, "aa "
    // and "bb " fill 60 px; "cc" would reach 80, so it moves to y 20. Words wider than the line
    // stay whole. "bb" and "cc" joined by a tag move together, 70 px being over 65.
    const Case cases[] = {
        {"fills a line, then breaks", "aa bb cc", 75, {{"aa ", 0}, {"bb ", 0}, {"cc", 20}}},
        {"a non-breaking space joins", "aa&nbsp;bb cc", 45, {{"aa bb ", 0}, {"cc", 20}}},
        {"an over-long word is not split", "verylongword b", 50, {{"verylongword ", 0}, {"b", 20}}},
        {"a word glued by a tag stays", "aaaa bb<b>cc</b>", 65, {{"aaaa ", 0}, {"bb", 20}, {"cc", 20}}},
        {"line breaks of the text", "a\r\nb", 300, {{"a", 0}, {"b", 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Drawing d;
        d.Draw(c.Markup, c.Width);
        ASSERT_EQ(d.Engine.Lines.size(), c.WordsAndY.size());
        for (size_t i = 0; i < c.WordsAndY.size(); ++i) {
            EXPECT_EQ(d.Engine.Lines[i].Text, c.WordsAndY[i].first);
            EXPECT_EQ(d.Engine.Lines[i].Y, c.WordsAndY[i].second) << c.WordsAndY[i].first;
        }
    }
}

TEST(Markup, TagsSwitchFontAndColour)
{
    Drawing d;
    d.Options.LinkColour = 0xFF0000FF;
    // At this font size, size="5" gives 16 points. Links use Options.LinkColour and are
    // underlined. Escaped tags show as plain text. <h2> is bold and ends its line, so "next" sits
    // lower.
    d.Draw("<font color=\"#FF0000\" size=\"5\">red</font> plain <a href=\"http://x\">link</a> "
           "&lt;b&gt; a&amp;b <i>it</i> <u>un</u> <s>st</s> <h2>head</h2>next");
    EXPECT_EQ(d.Word("red").Colour, kRed);
    EXPECT_EQ(d.Word("red").Font.Points, 16);
    EXPECT_EQ(d.Word("plain ").Colour, kWhite);
    EXPECT_EQ(d.Word("plain ").Font.Points, 20);
    EXPECT_EQ(d.Word("link").Colour, 0xFF0000FFu);
    EXPECT_TRUE(d.Word("link").Font.Style & kFontUnderline);
    EXPECT_EQ(d.Word("<b> ").Font.Style, 0);
    EXPECT_EQ(d.Word("a&b ").Colour, kWhite);
    EXPECT_EQ(d.Word("it").Font.Style, kFontItalic);
    EXPECT_EQ(d.Word("un").Font.Style, kFontUnderline);
    EXPECT_EQ(d.Word("st").Font.Style, kFontStrikeOut);
    EXPECT_EQ(d.Word("head").Font.Style, kFontBold);
    EXPECT_EQ(d.Word("next").Font.Style, 0);
    EXPECT_GT(d.Word("next").Y, d.Word("head").Y);
}

TEST(Markup, AlignmentPersistsAcrossParagraphs)
{
    Drawing d;
    // With width 200, centering the 20-px "ab" leaves (200 - 20) / 2 = 90, plus the one-pixel
    // offset. The stray </p> keeps the center alignment for "cd". Right alignment puts "ef" at 1 +
    // 200 - 20.
    d.Draw("<p align=\"center\">ab</p>cd</p><p align=\"right\">ef", 200);
    EXPECT_EQ(d.Word("ab").X, 1 + 90);
    EXPECT_EQ(d.Word("cd").X, 1 + 90);
    EXPECT_EQ(d.Word("ef").X, 1 + 200 - 20);
}

TEST(Markup, SubscriptsListsShadowsAndInvisibleText)
{
    Drawing d;
    d.Options.ShadowOffset = 1;
    // The subscript sits 5 px lower. The bullet is at x 1 and the item text 12 px further in. With
    // ShadowOffset 1, the shadow run is drawn first in black, one pixel right of the white text.
    // Text inside <z> is never drawn.
    const MarkupExtent e = d.Draw("a<sub>b</sub><br><ul><li>item</li></ul><shad>s</shad><z>hidden</z>");
    EXPECT_EQ(d.Word("a").Y, 0);
    EXPECT_EQ(d.Word("b").Y, 5);  // a quarter of the line height lower
    EXPECT_EQ(d.Word("\xE2\x80\xA2").X, 1);
    EXPECT_EQ(d.Word("item").X, 1 + 12);
    ASSERT_EQ(d.Engine.Lines.size(), 6u);
    EXPECT_EQ(d.Engine.Lines[4].Text, "s");
    EXPECT_EQ(d.Engine.Lines[4].Colour, 0xFF000000u);
    EXPECT_EQ(d.Engine.Lines[4].X, d.Engine.Lines[5].X + 1);
    EXPECT_EQ(d.Engine.Lines[5].Colour, kWhite);
    // Lines: 25 (the subscript's extra), the <ul> line, the item, the shadowed "s".
    EXPECT_EQ(e.Height, 25 + 20 + 20 + 20);
    EXPECT_EQ(d.Text().find("hidden"), std::string::npos);
}

TEST(Markup, MeasuresEveryLineButDrawsOnlyThoseThatFit)
{
    Drawing d;
    // A height of 50 fits two 20-px lines, so only "1" and "2" are drawn, giving 40. MeasureOnly
    // measures all five lines, 100, and draws nothing. Empty markup still takes one line's height,
    // 20, with width 0.
    const MarkupExtent drawn = d.Draw("1<br>2<br>3<br>4<br>5", 300, 50);
    EXPECT_EQ(d.Text(), "12");
    EXPECT_EQ(drawn.Height, 40);
    d.Options.MeasureOnly = true;
    d.Engine.Lines.clear();
    EXPECT_EQ(d.Draw("1<br>2<br>3<br>4<br>5", 300, 50).Height, 100);
    EXPECT_TRUE(d.Engine.Lines.empty());
    const MarkupExtent empty = d.Draw("");
    EXPECT_EQ(empty.Width, 0);
    EXPECT_EQ(empty.Height, 20);
}

// Concatenates text the given number of times to build the deeply nested markup below.
std::string Repeated(std::string_view text, int times)
{
    std::string s;
    for (int i = 0; i < times; ++i)
        s += text;
    return s;
}

TEST(Markup, SurvivesBrokenAndHostileMarkup)
{
    struct Case {
        std::string Markup;
        std::string Shown;
    };
    // Unknown tags vanish but their text shows, and an unclosed tag swallows the rest of the
    // input. Each 100,000-tag case must finish within five seconds and show only the expected
    // text.
    const Case cases[] = {
        {"a <unknown attr=\"1\">b <b>c", "a b c"},
        {"x <b", "x "},
        {"x <font color=\"#FF0000\" never closed", "x "},
        {"<", ""},
        {Repeated("<b>", 100'000) + "deep" + Repeated("</b>", 100'000), "deep"},
        {Repeated("<big>", 100'000) + "huge", "huge"},
        // Every <ul> and <li> ends a line: drawing stops at the rectangle's bottom, bullets only.
        {Repeated("<ul><li>", 100'000) + "list", Repeated("\xE2\x80\xA2o", 7)},
    };
    for (const Case& c : cases) {
        Drawing d;
        const auto start = std::chrono::steady_clock::now();
        d.Draw(c.Markup);
        EXPECT_EQ(d.Text(), c.Shown) << c.Markup.substr(0, 40);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
}

TEST(Markup, CutLinesEndInAnEllipsisWithoutWrapping)
{
    Drawing d;
    // Without wrapping, 50 px fits five 10-px glyphs. The line is cut to four characters plus an
    // ellipsis.
    d.Options.WordWrap = false;
    d.Draw("abcdefghij", 50);
    EXPECT_EQ(d.Text(), "abcd\xE2\x80\xA6");
}

TEST(Markup, RealTextStaysInsideTheMeasuredSize)
{
    // Uses the real Qt engine: it measures first, then draws onto a black target and finds the box
    // around every non-black pixel.
    QtTextEngine engine;
    Bitmap32 target;
    target.SetSize(400, 200);
    target.Clear(0xFF000000);
    MarkupCanvas canvas{&target, {"DejaVu Sans", 12, 0}, kWhite};
    const Rect rect{10, 10, 390, 190};
    const std::string markup = "<b><big>Headline</big></b><br />Some description that wraps over lines";
    MarkupOptions measure;
    measure.MeasureOnly = true;
    const MarkupExtent e = DrawMarkup(engine, canvas, markup, rect, measure);
    DrawMarkup(engine, canvas, markup, rect, {});
    // The box starts inverted, from the target's size down to 0, so the first lit pixel sets it
    // and it stays empty if nothing was drawn.
    Rect ink{400, 200, 0, 0};
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x)
            if ((target.Pixel(x, y) & 0xFFFFFF) != 0) {
                ink = {std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1),
                       std::max(ink.Bottom, y + 1)};
            }
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.Left, rect.Left);
    EXPECT_GE(ink.Top, rect.Top);
    // The ink may reach the one-pixel text offset plus the measured width, plus one pixel of
    // slack.
    EXPECT_LE(ink.Right, rect.Left + 1 + e.Width + 1);
    EXPECT_LE(ink.Bottom, rect.Top + e.Height);
    // The headline and wrapped description take at least two lines, so the measured height must be
    // at least twice the height of "gh".
    EXPECT_GT(e.Height, 2 * engine.Measure(canvas.Font, "gh").Height - 1);
}

}  // namespace
}  // namespace ss
