#pragma once
// Text drawn into frames: the caption labels' renderer and the supersampled line that the labels
// and the calendar share. The fonts and the glyphs are the TextEngine's.

#include "core/bitmap32.h"
#include "core/geometry.h"
#include "render/text_engine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

// Lines break at CR LF, CR and LF only; there is no word wrapping.
std::vector<std::string_view> SplitLines(std::string_view text);

// Draws one line supersampled 2^k times (k clamped to 0 … 4): rendered white on black at 2^k
// times the font size, each 2^k x 2^k block averaged into the alpha of one pixel of `colour`'s
// low 24 bits, and blended onto the target at (x, y) with `colour`'s top byte as master alpha.
// The line is measured with one trailing space. Returns the drawn size; nothing is drawn and
// nothing returned when the target is empty. Only the part inside the target is rendered.
// (DrawSmoothTextLine)
std::optional<TextExtent> DrawSmoothTextLine(TextEngine& engine, Bitmap32& target, int x, int y, const TextFont& font,
                                             Color32 colour, int k, std::string_view text);

struct TextLabelStyle {
    TextFont Font;
    Color32 TextColour = 0xFFFFFFFF;  // 0xFFRRGGBB
    Color32 BackColour = 0xFF000000;
    bool Shadow = false;
    bool Antialiased = false;
    bool Transparent = false;  // no box of the background colour behind the text
    int Position = 0;          // layer_position.h
    int Dx = 0;
    int Dy = 0;
};

// Places the text in the target by its position code and draws it: the box (the text's
// rectangle grown by 5 on every side) unless transparent, the shadow one pixel down and right,
// then the text; antialiased text goes line by line through DrawSmoothTextLine. Returns the
// rectangle the label claims: the text's, one space wider when antialiased, and then, line by
// line, taller by the height of "A" and as wide as the widest line plus two spaces. Lines
// outside the target are measured, not drawn. (DrawText32)
Rect DrawText32(TextEngine& engine, Bitmap32& target, std::string_view utf8, const TextLabelStyle& style);

}  // namespace ss
