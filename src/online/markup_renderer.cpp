/*
 * Measures or draws a small tag markup within a rectangle, one line at a time. Run lays out each
 * line twice over the prepared text. A measuring pass with no target takes words and tags until
 * the line is full or a tag ends it, which gives the bytes consumed and the line's size. A drawing
 * pass then replays exactly those bytes into the aligned box. Each pass keeps its own TextState,
 * which HandleTag changes, and font metrics and word widths are cached for one DrawMarkup call.
 */
#include "online/markup_renderer.h"

#include "online/markup_tags.h"
#include "online/markup_text.h"
#include "render/system_colours.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ss {

namespace {

// Pixels of indent per list level; both passes add ListDepth times this before a list item's text.
constexpr int kListStep = 12;
// Points beyond these are no text a screen shows; <big> and </big> stop there.
constexpr int kMinPoints = 1;
constexpr int kMaxPoints = 3000;
// Opaque black in ARGB: the starting text colour and the colour of horizontal rules.
constexpr Color32 kBlack = 0xFF000000;
constexpr int kHighlight = 13;  // system colour indices
constexpr int kHighlightText = 14;

enum class Align { Left, Right, Centre };

struct Background {
    Color32 From = 0;
    std::optional<Color32> To;  // a gradient to this colour
};

// What the tags switch; one copy for the measuring pass and one for the drawing pass, each kept
// from line to line.
struct TextState {
    TextFont Font;
    Color32 Colour = kBlack;
    std::optional<Color32> TextBackground;  // none: transparent
    // The colour and background in force before a HI tag, put back by its closing tag.
    Color32 ColourBeforeHi = kBlack;
    std::optional<Color32> BackgroundBeforeHi;
    Align Alignment = Align::Left;
    int Indent = 0;
    int ListDepth = 0;
    bool Invisible = false;
    bool Shadow = false;
    // Filled behind each line from an opening P with a background up to the closing P.
    std::optional<Background> Paragraph;
    int Links = 0;
    bool Sub = false;
    bool Sup = false;
};

// Consumed counts the bytes of the prepared markup the line takes, tags included; Width leaves out
// the last word's trailing space.
struct Line {
    size_t Consumed = 0;
    int Width = 0;
    int Height = 0;
    int Sub = 0;  // extra depth for subscripts
    int Sup = 0;  // extra height for superscripts
};

void SetStyle(TextFont& font, int bit, bool on)
{
    font.Style = on ? font.Style | bit : font.Style & ~bit;
}

Color32 GradientStripe(Color32 c0, Color32 c1, int n)
{
    // Each channel moves n/64 of the way from c0 to c1, rounded, so stripe 63 stops at 63/64 and
    // never reaches c1 itself. Example: red 0 to 255 at n = 32 gives 127.5, rounded to 128. Alpha
    // is always 255.
    auto channel = [n](int a, int b) { return unsigned(std::nearbyint(a + n * (b - a) / 64.0)); };
    return Argb(255, channel(RedOf(c0), RedOf(c1)), channel(GreenOf(c0), GreenOf(c1)), channel(BlueOf(c0), BlueOf(c1)));
}

// 64 stripes across (horizontal) or down the area, each 1/64 of it plus one pixel.
void FillBackground(Bitmap32& target, const Rect& area, const Background& b, bool horizontal)
{
    if (!b.To) {
        target.FillRect(area, b.From);
        return;
    }
    const int extent = horizontal ? area.Width() : area.Height();
    for (int n = 0; n < 64; ++n) {
        // The extra pixel covers the gaps that truncation leaves. With an extent of 100 each
        // stripe is 2 wide, and stripe 63 starts at 98 and ends at 100. Below 64 pixels the
        // stripes are 1 wide and their starts repeat, yet every column is still filled.
        const int start = n * extent / 64;
        Rect stripe = area;
        if (horizontal) {
            stripe.Left = area.Left + start;
            stripe.Right = std::min(area.Right, stripe.Left + extent / 64 + 1);
        } else {
            stripe.Top = area.Top + start;
            stripe.Bottom = std::min(area.Bottom, stripe.Top + extent / 64 + 1);
        }
        target.FillRect(stripe, GradientStripe(b.From, *b.To, n));
    }
}

std::optional<Background> BackgroundOf(const MarkupTag& tag)
{
    // With no BGCOLOR there is no background, even when BGCOLORTO is given.
    const auto from = tag.Value("BGCOLOR");
    if (!from)
        return std::nullopt;
    Background b{MarkupColour(*from), std::nullopt};
    if (const auto to = tag.Value("BGCOLORTO"))
        b.To = MarkupColour(*to);
    return b;
}

class Renderer {
public:
    Renderer(TextEngine& engine, const MarkupCanvas& canvas, const Rect& rect, const MarkupOptions& options)
        : engine_(engine),
          canvas_(canvas),
          rect_(rect),
          options_(options)
    {}

    MarkupExtent Run(std::string_view markup)
    {
        const std::string prepared = PrepareMarkup(markup);
        std::string_view text = prepared;
        TextState measuring = Starting();
        TextState drawing = Starting();
        // Drawing needs a non-empty target and MeasureOnly off; otherwise only the measuring pass
        // runs.
        const bool draw = !options_.MeasureOnly && canvas_.Target && !canvas_.Target->Empty();
        Rect work = rect_;
        work.Left += 1;
        MarkupExtent extent;
        while (!text.empty()) {
            Line line;
            // A line starts at the height of the font in force, so a line with no words, as
            // between two BR tags, still takes space.
            line.Height = Height(measuring.Font);
            LayoutLine(text, work, measuring, line, nullptr);
            // A line that consumed nothing would repeat forever, so the layout ends there.
            if (line.Consumed == 0)
                break;
            text.remove_prefix(line.Consumed);
            line.Height += options_.LineSpacing;
            Rect box = work;
            // Alignment and indent come from the measuring state after the line, so an ALIGN on
            // the line's own P tag already applies. Example: box 10..210, width 80, centred: the
            // slack is 120, so Left moves by 60 to 70.
            if (measuring.Alignment == Align::Right && box.Right - line.Width > box.Left)
                box.Left = box.Right - line.Width;
            else if (measuring.Alignment == Align::Centre && (box.Right - box.Left - line.Width) / 2 > 0)
                box.Left += (box.Right - box.Left - line.Width) / 2;
            box.Left += measuring.Indent;
            box.Bottom = box.Top + line.Height + line.Sub + line.Sup;
            if (draw) {
                // The drawing pass gets the same bytes back from the prepared string: where text
                // now starts, less what the line consumed.
                std::string_view consumed = std::string_view(prepared).substr(
                    size_t(text.data() - prepared.data()) - line.Consumed, line.Consumed);
                LayoutLine(consumed, box, drawing, line, canvas_.Target);
            }
            const int advance = line.Height + line.Sub + line.Sup;
            work.Top += advance;
            extent.Height += advance;
            extent.Width = std::max(extent.Width, line.Width);
            // Measuring goes on over all the text, but drawing stops once another line in the
            // current font would pass the rectangle's bottom.
            if (draw && work.Top + Height(drawing.Font) > rect_.Bottom)
                break;
        }
        // Empty markup still reports the height of one line in the canvas font.
        if (extent.Height == 0)
            extent.Height = Height(canvas_.Font);
        return extent;
    }

private:
    TextState Starting() const
    {
        TextState s;
        s.Font = canvas_.Font;
        s.Colour = canvas_.FontColour;
        return s;
    }

    struct Metrics {
        TextFont Font;
        int Height = 0;
        int Space = 0;
    };
    // Height is measured on "gh" to take in an ascender and a descender; Space is the width of one
    // trailing space, which line widths leave out.
    const Metrics& MetricsOf(const TextFont& font)
    {
        for (const Metrics& m : metrics_)
            if (m.Font.Points == font.Points && m.Font.Style == font.Style && m.Font.Name == font.Name)
                return m;
        metrics_.push_back({font, engine_.Measure(font, "gh").Height, engine_.Measure(font, " ").Width});
        return metrics_.back();
    }
    int Height(const TextFont& font) { return MetricsOf(font).Height; }

    // Each line is measured, then drawn: the drawing finds the widths the measuring found.
    int WordWidth(const TextFont& font, std::string_view word)
    {
        // The key puts a NUL between the font name and the style byte, then adds the raw bytes of
        // Points, so the same word in another size or style is measured on its own.
        std::string key = font.Name;
        key.append({'\0', char(font.Style)});
        key.append(reinterpret_cast<const char*>(&font.Points), sizeof font.Points);
        key.append(word);
        if (const auto known = widths_.find(key); known != widths_.end())
            return known->second;
        int width = 0;
        // Words are measured run by run as ShownRuns splits them, with underlined runs in an
        // underlined font, matching what DrawWord draws.
        for (const ShownRun& run : ShownRuns(word))
            width += engine_.Measure(RunFont(font, run), run.Text).Width;
        widths_.emplace(std::move(key), width);
        return width;
    }

    static TextFont RunFont(const TextFont& font, const ShownRun& run)
    {
        TextFont f = font;
        if (run.Underlined)
            SetStyle(f, kFontUnderline, true);
        return f;
    }

    void DrawWord(Bitmap32& target, int x, int y, const TextFont& font, std::string_view word, Color32 colour)
    {
        const std::vector<ShownRun> runs = ShownRuns(word);
        // x advances by each run's width except after the last run, where nothing follows.
        for (size_t i = 0; i < runs.size(); ++i) {
            const TextFont f = RunFont(font, runs[i]);
            engine_.Draw(target, x, y, f, runs[i].Text, colour);
            if (i + 1 < runs.size())
                x += engine_.Measure(f, runs[i].Text).Width;
        }
    }

    // The longest start of `word` that fits `width` with "…" after it.
    std::string Ellipsised(const TextFont& font, std::string_view word, int width)
    {
        // Drops one whole UTF-8 character at a time, taking its continuation bytes (10xxxxxx) with
        // it, until the cut plus an ellipsis fits; if nothing fits, the result is the ellipsis
        // alone. Example: "Hello" tries "Hell…", then "Hel…".
        std::string cut(word);
        while (!cut.empty()) {
            do
                cut.pop_back();
            while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80);
            if (WordWidth(font, cut + "\xE2\x80\xA6") <= width)
                break;
        }
        return cut + "\xE2\x80\xA6";
    }

    // Measuring (target null): takes words and tags from the front of `text` until the line is
    // full or a tag ends it, and tells how much it took and the line's size. Drawing: draws
    // exactly such a line into `box`.
    void LayoutLine(std::string_view text, const Rect& box, TextState& s, Line& line, Bitmap32* target)
    {
        // Both passes walk the bytes by the same rules; only measuring sets the line's height,
        // depths, width and end, and drawing reuses them through line.
        const bool drawing = target != nullptr;
        const int available = box.Right - box.Left;
        const std::string_view whole = text;
        int x = box.Left;
        int width = 0;
        int trailingSpace = 0;
        bool endsWithSpace = false;  // the line's last word
        bool hadListItem = false;
        bool ended = false;
        // Sub and Sup never carry over from the previous line.
        s.Sub = s.Sup = false;
        // A paragraph background still open from an earlier line is painted across the whole
        // rectangle's width before this line's text.
        if (drawing && s.Paragraph)
            FillBackground(*target, {rect_.Left, box.Top, rect_.Right, box.Top + line.Height}, *s.Paragraph, true);
        if (!drawing)
            line.Sub = line.Sup = 0;

        while (!text.empty() && !ended) {
            // The next word: up to and including a space, or up to a tag.
            const size_t stop = options_.WordWrap ? text.find_first_of(" <") : text.find('<');
            const size_t length = stop == std::string_view::npos ? text.size() : text[stop] == ' ' ? stop + 1 : stop;
            // Entities are decoded after splitting, so an &nbsp; keeps its neighbours in one word.
            std::string word = WordText(text.substr(0, length));
            if (!word.empty()) {
                const int h = Height(s.Font);
                if (!drawing) {
                    // Invisible words still raise the line height; subscripts and superscripts add
                    // a quarter of their font height below or above.
                    line.Height = std::max(line.Height, h);
                    if (s.Sub)
                        line.Sub = std::max(line.Sub, h / 4);
                    if (s.Sup)
                        line.Sup = std::max(line.Sup, h / 4);
                }
                if (!s.Invisible) {
                    const int w = WordWidth(s.Font, word);
                    if (drawing) {
                        DrawText(*target, x, box, line, s, word, w);
                        x += w;
                    } else {
                        width += w;
                        // A word fits while the width stays under the room, when the word alone is
                        // wider than the whole line, or when the word before it had no trailing
                        // space, as in a word split by a tag. The first word of a line therefore
                        // always fits, so every line takes something.
                        const bool fits = width < available || w >= available || !endsWithSpace;
                        if (!fits && options_.WordWrap) {
                            // The word is left unconsumed and starts the next line.
                            width -= w;
                            ended = true;
                            break;
                        }
                    }
                    trailingSpace = word.back() == ' ' ? MetricsOf(s.Font).Space : 0;
                    endsWithSpace = word.back() == ' ';
                }
            }
            text.remove_prefix(length);
            // A '<' too short to be a tag ends the text: it and anything after it are dropped.
            if (!text.empty() && text[0] == '<' && text.size() < 3) {
                text = {};
                break;
            }
            if (text.size() >= 3 && text[0] == '<') {
                const size_t close = text.find('>');
                const std::string_view tag = text.substr(0, close == std::string_view::npos ? text.size() : close + 1);
                // A second list item on one line ends the line before it, leaving its tag for the
                // next line, so each item starts a line.
                if (IsListItem(tag) && hadListItem) {
                    ended = true;
                    break;
                }
                hadListItem |= IsListItem(tag);
                ended = HandleTag(MarkupTag(tag), s, box, line, target, width, x);
                // The tag is consumed even when it ends the line, so it belongs to the line it
                // ends.
                text.remove_prefix(tag.size());
            }
        }
        if (!drawing) {
            line.Consumed = whole.size() - text.size();
            line.Width = std::max(0, width - trailingSpace);
        }
    }

    // Only &nbsp;, &lt; and &gt; are decoded, and other entities stay as written; a literal '<'
    // must be written as &lt;, since any '<' starts a tag.
    static std::string WordText(std::string_view raw)
    {
        std::string word;
        word.reserve(raw.size());
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw.compare(i, 6, "&nbsp;") == 0) {
                word += ' ';
                i += 5;
            } else if (raw.compare(i, 4, "&lt;") == 0) {
                word += '<';
                i += 3;
            } else if (raw.compare(i, 4, "&gt;") == 0) {
                word += '>';
                i += 3;
            } else {
                word += raw[i];
            }
        }
        return word;
    }

    // Checks the letter right after '<', so every opening tag that begins with L counts; closing
    // tags have '/' there.
    static bool IsListItem(std::string_view tag) { return tag.size() > 1 && std::toupper(tag[1]) == 'L'; }

    void DrawText(Bitmap32& target, int x, const Rect& box, const Line& line, const TextState& s, std::string_view word,
                  int width)
    {
        // Text stands on the line's bottom less the subscript depth; superscripts rise by line.Sup
        // and subscripts drop back by line.Sub. Example: bottom 120, Sub 3, font height 16: plain
        // text spans 101..117 and subscripted text 104..120.
        const int h = Height(s.Font);
        int bottom = box.Bottom - line.Sub;
        if (s.Sup)
            bottom -= line.Sup;
        if (s.Sub)
            bottom += line.Sub;
        const int y = bottom - h;
        std::string cut;
        // Only without word wrap can a word overrun the box; it is cut to the room left, and its
        // width is measured again for the background.
        if (!options_.WordWrap && x + width > box.Right) {
            cut = Ellipsised(s.Font, word, box.Right - x);
            word = cut;
            width = WordWidth(s.Font, word);
        }
        if (s.TextBackground)
            target.FillRect({x, y, x + width, bottom}, *s.TextBackground);
        // The shadow is drawn first so that the text covers it.
        if (s.Shadow)
            DrawWord(target, x + options_.ShadowOffset, y + options_.ShadowOffset, s.Font, word, options_.ShadowColour);
        DrawWord(target, x, y, s.Font, word, s.Colour);
    }

    // Applies one tag; true when it ends the line.
    bool HandleTag(const MarkupTag& tag, TextState& s, const Rect& box, const Line& line, Bitmap32* target, int& width,
                   int& x)
    {
        // Dispatch goes by one to three letters of the upper-cased tag after '<' or '</', so every
        // tag sharing those letters acts alike.
        const std::string& t = tag.Upper;
        const bool closing = t[1] == '/';
        const size_t at = closing ? 2 : 1;
        const char c1 = at < t.size() ? t[at] : '\0';
        const char c2 = at + 1 < t.size() ? t[at + 1] : '\0';
        const char c3 = at + 2 < t.size() ? t[at + 2] : '\0';
        const bool drawing = target != nullptr;
        auto startingColour = [&] { s.Colour = canvas_.FontColour; };
        // Sizes stay within kMinPoints..kMaxPoints. Example: at 2999 points BIG gives 3000, and
        // its closing tag then gives 2998.
        auto resize = [&](int by) { s.Font.Points = std::clamp(s.Font.Points + by, kMinPoints, kMaxPoints); };
        switch (c1) {
        case 'A':
            if (!closing) {
                ++s.Links;
                // Underline is set only while drawing, so measured widths come from the plain
                // font; a closing A goes back to the canvas font colour, not the colour before.
                s.Colour = options_.LinkColour;
                if (drawing)
                    SetStyle(s.Font, kFontUnderline, true);
            } else {
                if (drawing)
                    SetStyle(s.Font, kFontUnderline, false);
                startingColour();
            }
            return false;
        case 'B':
            if (c2 == 'I') {
                resize(closing ? -2 : 2);
            } else if (c2 == 'L') {
                if (closing)
                    startingColour();
                else
                    s.Colour = canvas_.BackgroundColour;
            } else if (c2 == 'O') {
                // An opening tag here paints the whole rectangle, widened two pixels to the left,
                // but only while drawing; DIR=H makes the gradient run left to right, and any
                // other DIR makes it run top to bottom.
                if (closing)
                    startingColour();
                else if (drawing)
                    if (const auto b = BackgroundOf(tag)) {
                        const auto dir = tag.Value("DIR");
                        FillBackground(*target, {rect_.Left - 2, rect_.Top, rect_.Right, rect_.Bottom}, *b,
                                       dir && dir->size() == 1 &&
                                           std::toupper(static_cast<unsigned char>((*dir)[0])) == 'H');
                    }
            } else if (c2 == 'R') {
                // A BR ends the line; a closing BR does nothing.
                return !closing;
            } else {
                SetStyle(s.Font, kFontBold, !closing);
            }
            return false;
        case 'F':
            if (closing) {
                // A closing FONT restores the face, size, colour and text background, but not the
                // style bits.
                s.Font.Name = canvas_.Font.Name;
                s.Font.Points = canvas_.Font.Points;
                startingColour();
                s.TextBackground.reset();
            } else {
                if (const auto face = tag.Value("FACE"))
                    s.Font.Name = std::string(*face);
                if (const auto colour = tag.Value(" COLOR"))
                    s.Colour = MarkupColour(*colour);
                if (const auto background = tag.Value("BGCOLOR"); background && drawing)
                    s.TextBackground = MarkupColour(*background);
                // SIZE 1 to 5 picks 8, 10, 12, 14 or 16 points; any other value is taken as points
                // and clamped. Example: SIZE=3 gives 12, SIZE=20 gives 20.
                if (const auto size = tag.Size()) {
                    static constexpr int kSizes[] = {8, 10, 12, 14, 16};
                    s.Font.Points =
                        *size >= 1 && *size <= 5 ? kSizes[*size - 1] : std::clamp(*size, kMinPoints, kMaxPoints);
                }
            }
            return false;
        case 'H':
            // H1 to H6 set bold, and only their closing tag ends the line.
            if (c2 >= '1' && c2 <= '6') {
                SetStyle(s.Font, kFontBold, !closing);
                return closing;
            }
            if (c2 == 'I') {
                // HI acts only while drawing: it swaps in the system highlight colours and saves
                // the ones they replace.
                if (drawing && !closing) {
                    s.ColourBeforeHi = s.Colour;
                    s.BackgroundBeforeHi = s.TextBackground;
                    s.Colour = SystemColour(kHighlightText);
                    s.TextBackground = SystemColour(kHighlight);
                } else if (drawing) {
                    s.Colour = s.ColourBeforeHi;
                    s.TextBackground = s.BackgroundBeforeHi;
                }
                return false;
            }
            if (c2 == 'R') {
                if (closing)
                    return false;
                // The rule is one pixel high along the line's bottom edge, and the line ends after
                // it.
                if (drawing)
                    target->FillRect({box.Left, box.Bottom, box.Right, box.Bottom + 1}, kBlack);
                return true;
            }
            return false;
        case 'I':
            if (c2 == 'M')
                return false;  // pictures have no source here: they take no space
            if (c2 == 'N') {
                if (closing) {
                    SetStyle(s.Font, kFontItalic, false);
                } else if (const auto n = tag.Number("X")) {
                    if (drawing)
                        x = rect_.Left + *n;
                    else if (width < *n)
                        width = *n;
                }
                return false;
            }
            SetStyle(s.Font, kFontItalic, !closing);
            return false;
        case 'L':
            if (closing)
                return true;
            // Drawing indents by ListDepth - 1 steps, draws "•" for odd depths and "o" for even
            // ones, then moves one more step; measuring adds the same ListDepth steps at once.
            if (drawing) {
                x += (s.ListDepth - 1) * kListStep;
                const int bottom = box.Bottom - line.Sub;
                engine_.Draw(*target, x, bottom - Height(s.Font), s.Font, s.ListDepth % 2 ? "\xE2\x80\xA2" : "o",
                             s.Colour);
                x += kListStep;
            } else {
                width += s.ListDepth * kListStep;
            }
            return false;
        case 'P':
            if (closing) {
                s.Paragraph.reset();
                return true;
            }
            // The value is upper-cased and searched, CENTER last, so CENTER wins over RIGHT or
            // LEFT in the same value.
            if (const auto align = tag.Value("ALIGN")) {
                const std::string a = MarkupTag(*align).Upper;
                if (a.find("RIGHT") != std::string::npos)
                    s.Alignment = Align::Right;
                if (a.find("LEFT") != std::string::npos)
                    s.Alignment = Align::Left;
                if (a.find("CENTER") != std::string::npos)
                    s.Alignment = Align::Centre;
            }
            if (const auto indent = tag.Number("INDENT"))
                s.Indent = *indent;
            if (const auto b = BackgroundOf(tag)) {
                // Kept so that LayoutLine fills each later line too, and filled now for this line.
                s.Paragraph = b;
                if (drawing)
                    FillBackground(*target, {rect_.Left, box.Top, rect_.Right, box.Top + line.Height}, *b, true);
            }
            return false;
        case 'S':
            // Closing SUB or SUP clears both flags; any other S tag turns strike-out on or off.
            if (c2 == 'H')
                s.Shadow = !closing;
            else if (c2 == 'U' && (c3 == 'B' || c3 == 'P') && closing)
                s.Sub = s.Sup = false;
            else if (c2 == 'U' && c3 == 'B')
                s.Sub = true;
            else if (c2 == 'U' && c3 == 'P')
                s.Sup = true;
            else
                SetStyle(s.Font, kFontStrikeOut, !closing);
            return false;
        case 'U':
            if (c2 == 'L') {
                // An opening UL deepens the list and ends the line; a closing UL with no list open
                // turns underline off instead.
                if (!closing) {
                    ++s.ListDepth;
                    return true;
                }
                if (s.ListDepth > 0)
                    --s.ListDepth;
                else
                    SetStyle(s.Font, kFontUnderline, false);
                return false;
            }
            SetStyle(s.Font, kFontUnderline, !closing);
            return false;
        case 'Z': s.Invisible = !closing; return false;
        default: return false;  // R (turned text) among them: the text engine draws level lines only
        }
    }

    TextEngine& engine_;
    const MarkupCanvas& canvas_;
    const Rect rect_;
    const MarkupOptions& options_;
    // Both caches live only as long as this Renderer, which DrawMarkup builds afresh on each call.
    std::vector<Metrics> metrics_;
    std::unordered_map<std::string, int> widths_;
};

}  // namespace

MarkupExtent DrawMarkup(TextEngine& engine, const MarkupCanvas& canvas, std::string_view markup, const Rect& rect,
                        const MarkupOptions& options)
{
    return Renderer(engine, canvas, rect, options).Run(markup);
}

}  // namespace ss
