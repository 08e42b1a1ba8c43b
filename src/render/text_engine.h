#pragma once
// The platform's text: fonts by name, measuring and drawing one line, and the names the user's
// language gives the months and the days. The caption labels and the calendar draw through it;
// the show reaches it as one of its services.

#include "core/bitmap32.h"

#include <array>
#include <string>
#include <string_view>

namespace ss {

// Style bits of a font, as the package stores them.
enum FontStyle : int {
    kFontUnderline = 1,
    kFontBold = 2,
    kFontItalic = 4,
    kFontStrikeOut = 8,
};

struct TextFont {
    std::string Name;  // the face, UTF-8; a face the platform lacks falls back as the platform does
    // Points at 96 pixels per inch: the em is Points × 96 / 72 pixels. A negative value gives
    // instead a character cell (ascent plus descent) of -Points × 96 / 72 pixels.
    int Points = 20;
    int Style = 0;  // FontStyle bits
};

struct TextExtent {
    int Width = 0;   // advance of the line
    int Height = 0;  // the font's line height (ascent plus descent)
};

struct CalendarNames {
    int FirstDayOfWeek = 0;                // 0 Monday … 6 Sunday
    std::array<std::string, 12> Months;    // full names, January first, UTF-8
    std::array<std::string, 7> ShortDays;  // abbreviated names, Monday first, UTF-8
};

class TextEngine {
public:
    virtual ~TextEngine() = default;

    // One line: the text holds no line breaks.
    virtual TextExtent Measure(const TextFont& font, std::string_view utf8) = 0;
    // Draws one line, antialiased, in `colour` (alpha ignored) with the top-left of its line
    // box at (x, y). The target counts as opaque; what falls outside it is clipped.
    virtual void Draw(Bitmap32& target, int x, int y, const TextFont& font, std::string_view utf8, Color32 colour) = 0;

    // The user's locale.
    virtual CalendarNames UserCalendar() = 0;
};

}  // namespace ss
