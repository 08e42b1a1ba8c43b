#include "render/system_colours.h"

#include <array>

namespace ss {
namespace {

// The classic (pre-visual-style) desktop scheme, indexed like the system's colour table. A show
// authored with system colours expects these everyday values, not whatever theme the viewer runs.
constexpr std::array<Color32, 31> kClassicScheme = {
    0xFFD4D0C8,  //  0 scroll bar
    0xFF3A6EA5,  //  1 desktop
    0xFF0A246A,  //  2 active caption
    0xFF808080,  //  3 inactive caption
    0xFFD4D0C8,  //  4 menu
    0xFFFFFFFF,  //  5 window
    0xFF000000,  //  6 window frame
    0xFF000000,  //  7 menu text
    0xFF000000,  //  8 window text
    0xFFFFFFFF,  //  9 caption text
    0xFFD4D0C8,  // 10 active border
    0xFFD4D0C8,  // 11 inactive border
    0xFF808080,  // 12 application workspace
    0xFF0A246A,  // 13 highlight
    0xFFFFFFFF,  // 14 highlight text
    0xFFD4D0C8,  // 15 button face
    0xFF808080,  // 16 button shadow
    0xFF808080,  // 17 grey text
    0xFF000000,  // 18 button text
    0xFFD4D0C8,  // 19 inactive caption text
    0xFFFFFFFF,  // 20 button highlight
    0xFF404040,  // 21 3-D dark shadow
    0xFFD4D0C8,  // 22 3-D light
    0xFF000000,  // 23 tooltip text
    0xFFFFFFE1,  // 24 tooltip background
    0xFF000000,  // 25 (unused)
    0xFF000080,  // 26 hot-tracked item
    0xFFA6CAF0,  // 27 active caption gradient end
    0xFFC0C0C0,  // 28 inactive caption gradient end
    0xFF0A246A,  // 29 menu highlight (as highlight in the classic scheme)
    0xFFD4D0C8,  // 30 menu bar (as menu in the classic scheme)
};

}  // namespace

Color32 SystemColour(int index)
{
    if (index < 0 || index >= int(kClassicScheme.size()))
        return 0xFF000000;
    return kClassicScheme[size_t(index)];
}

Color32 ToArgb(int32_t colour)
{
    if (colour < 0)
        return SystemColour(colour & 0xFF);
    uint32_t c = uint32_t(colour);
    return Argb(255, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

}  // namespace ss
