/*
 * Builds the news panel's two overlays for one item. ComposeRssPanel measures the markup from
 * RssPanelMarkup at full width and, when that leaves room, again at a narrower width, then places
 * the box with BoxPlace and fills the background overlay. The text is drawn onto an opaque black
 * and an opaque white bitmap, and AlphaFromBlackWhite turns the pair into the text overlay. Both
 * overlays get the same bounds, or empty bounds when the box has no area.
 */
#include "online/rss_panel.h"

#include "online/markup_renderer.h"
#include "render/black_white_alpha.h"

#include <algorithm>
#include <cmath>

namespace ss {

namespace {

constexpr Color32 kHalfWhite = 0x7FFFFFFF;
constexpr Color32 kBlack = 0xFF000000;
constexpr Color32 kWhite = 0xFFFFFFFF;
constexpr Color32 kLinkBlue = 0xFF0000FF;
// Padding in pixels on the box's right; the other sides add it to the width of a space.
constexpr int kEdge = 7;

Point BoxPlace(int position, int margin, int frameWidth, int frameHeight, int bw, int bh)
{
    switch (position) {
    case 0: return {(frameWidth - bw) / 2, (frameHeight - bh) / 2};
    case 1: return {margin, margin};
    case 2: return {frameWidth - margin - bw, margin};
    case 3: return {(frameWidth - bw) / 2, margin};
    case 4: return {margin, frameHeight - margin - bh};
    case 5: return {frameWidth - margin - bw, frameHeight - margin - bh};
    case 6: return {(frameWidth - bw) / 2, frameHeight - margin - bh};
    // Any other Position puts the box at the frame's top-left corner, without the margin.
    default: return {0, 0};
    }
}

}  // namespace

std::string RssPanelMarkup(const TRssItem& item)
{
    const std::string markup = "<b><big>" + item.Title + "</big></b><br />" + item.Description;
    // Bytes are compared unsigned, so UTF-8 bytes above 0x7F are never trimmed; only ASCII
    // controls, space and DEL are.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; };
    const auto first = std::find_if_not(markup.begin(), markup.end(), blank);
    const auto last = std::find_if_not(markup.rbegin(), markup.rend(), blank).base();
    // All-blank markup gives an empty string.
    return first < last ? std::string(first, last) : std::string();
}

void ComposeRssPanel(TextEngine& engine, const RssPanelStyle& style, const TRssItem& item, int frameWidth,
                     int frameHeight, TBitmapOverlay& background, TBitmapOverlay& text)
{
    const std::string markup = RssPanelMarkup(item);
    const int pad = engine.Measure(style.Font, " ").Width + kEdge;
    const int m = style.Margin;
    const int bottomLimit = frameHeight - m - pad;
    Rect r{m + pad, m + pad, frameWidth - m - kEdge, bottomLimit};

    MarkupCanvas measuring{nullptr, style.Font, style.FontColour};
    MarkupOptions measure;
    measure.MeasureOnly = true;
    const MarkupExtent size = DrawMarkup(engine, measuring, markup, r, measure);
    // At least 1 so the ratio below never divides by zero.
    int height = std::max(size.Height, 1);
    // A box of about 5:2: for one line of Wt x Ht it is sqrt(2.5 Wt Ht) wide.
    if (size.Width > 0) {
        const double x = std::sqrt(double(size.Width) / height / 5 * 2);
        const int d = int(std::nearbyint(size.Width / x));
        // Narrowed only when the available width exceeds d; the narrowed text is measured again,
        // and if it no longer fits the rectangle's height the full width and height come back.
        if (r.Width() > d) {
            const Rect full = r;
            r.Right = r.Left + d;
            height = DrawMarkup(engine, measuring, markup, r, measure).Height;
            if (r.Height() < height) {
                r = full;
                height = full.Height();
            }
        }
    }
    // The box never reaches below bottomLimit, even when the text is taller.
    r.Bottom = std::min(r.Top + height, bottomLimit);

    // The width adds pad on the left and kEdge on the right; the height adds pad above and below.
    const int bw = r.Width() + pad + kEdge;
    const int bh = r.Height() + 2 * pad;
    if (bw <= 0 || bh <= 0) {
        background.SetBounds({});
        text.SetBounds({});
        return;
    }
    const Point place = BoxPlace(style.Position, m, frameWidth, frameHeight, bw, bh);
    background.SetBounds(MakeRect(place.X, place.Y, bw, bh));
    // 0x00000000 leaves the box fully see-through; kHalfWhite is white with alpha 0x7F.
    background.Bitmap.Clear(style.TransparentBack ? 0x00000000 : kHalfWhite);

    // The text over black and over white: where the two differ the text let the box through.
    Bitmap32 overBlack, overWhite;
    overBlack.SetSize(bw, bh);
    overWhite.SetSize(bw, bh);
    overBlack.Clear(kBlack);
    overWhite.Clear(kWhite);
    // The bottom of the text rectangle lies pad below the box's bottom edge.
    const Rect t{pad, pad, bw - kEdge, bh + pad};
    for (Bitmap32* work : {&overBlack, &overWhite}) {
        MarkupCanvas canvas{work, style.Font, style.FontColour};
        // The shadow is drawn first so the text drawn after it covers it; its links are black too.
        if (style.Shadow) {
            MarkupCanvas shadow{work, style.Font, kBlack};
            MarkupOptions o;
            o.LinkColour = kBlack;
            DrawMarkup(engine, shadow, markup, {t.Left + 1, t.Top + 1, t.Right + 1, t.Bottom + 1}, o);
        }
        MarkupOptions o;
        o.LinkColour = kLinkBlue;
        DrawMarkup(engine, canvas, markup, t, o);
    }
    text.SetBounds(MakeRect(place.X, place.Y, bw, bh));
    AlphaFromBlackWhite(text.Bitmap, overBlack, overWhite);
}

}  // namespace ss
