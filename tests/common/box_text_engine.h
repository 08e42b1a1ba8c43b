#pragma once
// A text engine whose glyphs are solid boxes: every character is half the font's size wide and
// the font's size high (sizes taken as pixels), a space is an empty box. Text geometry is then
// exact and independent of the installed fonts. It notes every line it draws.

#include "render/text_engine.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace ss::test {

class BoxTextEngine final : public TextEngine {
public:
    struct Drawn {
        std::string Text;
        TextFont Font;
        int X, Y;
        Color32 Colour;
        int TargetWidth, TargetHeight;
    };

    static int CharWidth(const TextFont& f) { return std::abs(f.Points) / 2; }
    static int LineHeight(const TextFont& f) { return std::abs(f.Points); }
    static int Characters(std::string_view utf8)
    {
        return int(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (uint8_t(c) & 0xC0) != 0x80; }));
    }

    TextExtent Measure(const TextFont& font, std::string_view utf8) override
    {
        return {Characters(utf8) * CharWidth(font), LineHeight(font)};
    }

    void Draw(Bitmap32& target, int x, int y, const TextFont& font, std::string_view utf8, Color32 colour) override
    {
        Lines.push_back({std::string(utf8), font, x, y, colour, target.Width(), target.Height()});
        int column = 0;
        for (size_t i = 0; i < utf8.size(); ++i) {
            if ((uint8_t(utf8[i]) & 0xC0) == 0x80)
                continue;
            if (utf8[i] != ' ')
                target.FillRect(MakeRect(x + column * CharWidth(font), y, CharWidth(font), LineHeight(font)),
                                colour | 0xFF000000);
            ++column;
        }
    }

    CalendarNames UserCalendar() override { return Names; }

    std::vector<Drawn> Lines;
    CalendarNames Names{0,
                        {"January", "February", "March", "April", "May", "June", "July", "August", "September",
                         "October", "November", "December"},
                        {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}};
};

}  // namespace ss::test
