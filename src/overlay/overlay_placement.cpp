/*
 * Turns an overlay's position code into the top-left corner of its box on a frame, and draws the
 * random code that keeps the clock and the calendar apart. PickRandomPosition reads the other
 * overlay's code from the provider's shared values and publishes its own there, so whichever
 * overlay picks second sees the first one's choice.
 */
#include "overlay/overlay_placement.h"

#include "package/overlay_data_provider.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace ss {

std::optional<Point> PlaceOverlay(int code, int W, int H, int w, int h, int spacing, const OverlayMargins& margins)
{
    if (code < 0 || code > 6)
        return std::nullopt;
    // Wide sums: spacing and margins come from the package as they are.
    const int64_t s = spacing;
    // Margins shift the centre: the box counts as w - Left + Right wide, so with W 1920, w 200,
    // Left 10 and Right 30 the x is (1920 - 220) / 2 = 850.
    const int64_t centreX = (W - (int64_t(w) - margins.Left + margins.Right)) / 2;
    const int64_t centreY = (H - (int64_t(h) - margins.Top + margins.Bottom)) / 2;
    const int64_t left = s + margins.Left, right = int64_t(W) - w - s - margins.Right;
    const int64_t top = s + margins.Top, bottom = int64_t(H) - h - s - margins.Bottom;
    // Codes 1 and 4 take the left column, 2 and 5 the right, 0, 3 and 6 the centre; rows are
    // centre for 0, top for 1 to 3, bottom for 4 to 6.
    static constexpr char kColumn[] = {'c', 'l', 'r', 'c', 'l', 'r', 'c'};
    const int64_t x = kColumn[code] == 'l' ? left : kColumn[code] == 'r' ? right : centreX;
    const int64_t y = code == 0 ? centreY : code <= 3 ? top : bottom;
    // Far out of sight is far enough; the layer's bounds then still fit an int.
    constexpr int64_t kFar = 1 << 24;
    return Point{int(std::clamp(x, -kFar, kFar)), int(std::clamp(y, -kFar, kFar))};
}

int PickRandomPosition(TOverlayDataProvider& provider, Random& rng, const std::string& ownName,
                       const std::string& otherName)
{
    const std::string other = provider.GetValue(otherName);
    int taken = -1;
    // Only a value that is a whole number counts; "", "3x" or a bare "=" leave taken at -1, which
    // no draw matches.
    if (std::from_chars(other.data(), other.data() + other.size(), taken).ptr != other.data() + other.size() ||
        other.empty())
        taken = -1;
    int code = 0;
    do
        code = rng.Next(7);
    while (code == taken);
    provider.SetValue(ownName, std::to_string(code));
    return code;
}

}  // namespace ss
