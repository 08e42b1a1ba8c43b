#pragma once
// The news panel's box (ComposeRssPanel's drawing): an item's title in bold, larger type over its
// description, in a box whose shape follows the text: a short text gets a compact box of about
// 5:2, a long one the full width. The box is two layers over the picture: a half-transparent
// white background and the text.

#include "core/bitmap32.h"
#include "online/rss_items.h"
#include "render/bitmap_overlay.h"
#include "render/text_engine.h"

namespace ss {

struct RssPanelStyle {
    TextFont Font;
    Color32 FontColour = 0xFF000000;
    bool TransparentBack = false;  // no white box behind the text
    int Position =
        0;           // 0 centre, 1 top-left, 2 top-right, 3 top-centre, 4 bottom-left, 5 bottom-right, 6 bottom-centre
    int Margin = 0;  // between the box and the frame's edges
    bool Shadow = false;  // a black copy of the text one pixel right and down
};

// The text the panel lays out for an item: its title in bold and two points larger, a line
// break, its description; blanks and control characters trimmed at both ends.
std::string RssPanelMarkup(const TRssItem& item);

// Builds both layers for `item` in a frame of frameWidth x frameHeight, placed by the style.
void ComposeRssPanel(TextEngine& engine, const RssPanelStyle& style, const TRssItem& item, int frameWidth,
                     int frameHeight, TBitmapOverlay& background, TBitmapOverlay& text);

}  // namespace ss
