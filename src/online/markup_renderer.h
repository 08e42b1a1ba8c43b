#pragma once
// The markup renderer (DrawMarkup): lays out a text in a small HTML-like markup word by word into
// a rectangle, breaking lines at spaces, and draws it, or only measures the size it needs. There
// is no document tree: each tag switches a property of the current font or of the layout on or
// off, and closing tags go back to the font the text started with. Tags are told apart by their
// first letters only: "<strong>" and "<span>" are the strike-out tag "<s>", "<blockquote>" the
// blink tag; HTML written for browsers is not this markup.

#include "core/bitmap32.h"
#include "core/geometry.h"
#include "render/text_engine.h"

#include <string_view>

namespace ss {

struct MarkupCanvas {
    Bitmap32* Target = nullptr;  // where to draw; may be null when only measuring
    TextFont Font;               // the starting font
    Color32 FontColour = 0xFF000000;
    Color32 BackgroundColour = 0xFFFFFFFF;  // the surface's background, which blinking text takes
};

struct MarkupOptions {
    int LineSpacing = 0;       // pixels added to every line
    bool WordWrap = true;      // off: a line is cut where the rectangle ends, with an ellipsis
    bool MeasureOnly = false;  // draw nothing
    Color32 LinkColour = 0xFF0000FF;
    Color32 ShadowColour = 0xFF000000;  // of the copy under text inside <shad>
    int ShadowOffset = 0;
};

struct MarkupExtent {
    int Width = 0;   // the widest line
    int Height = 0;  // all lines laid out; at least the height of "gh" in the starting font
};

// Lays out `markup` in `rect` and, unless MeasureOnly, draws it onto the canvas; drawing stops
// before the first line that would start lower than one "gh" line above the rectangle's bottom,
// measuring counts every line.
MarkupExtent DrawMarkup(TextEngine& engine, const MarkupCanvas& canvas, std::string_view markup, const Rect& rect,
                        const MarkupOptions& options);

}  // namespace ss
