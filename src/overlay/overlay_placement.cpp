#include "overlay/overlay_placement.h"

#include "package/overlay_data_provider.h"

#include <charconv>

namespace ss {

std::optional<Point> PlaceOverlay(int code, int W, int H, int w, int h, int spacing, const OverlayMargins& margins)
{
    if (code < 0 || code > 6)
        return std::nullopt;
    const int centreX = (W - (w - margins.Left + margins.Right)) / 2;
    const int centreY = (H - (h - margins.Top + margins.Bottom)) / 2;
    const int left = spacing + margins.Left, right = W - w - spacing - margins.Right;
    const int top = spacing + margins.Top, bottom = H - h - spacing - margins.Bottom;
    static constexpr char kColumn[] = {'c', 'l', 'r', 'c', 'l', 'r', 'c'};
    const int x = kColumn[code] == 'l' ? left : kColumn[code] == 'r' ? right : centreX;
    const int y = code == 0 ? centreY : code <= 3 ? top : bottom;
    return Point{x, y};
}

int PickRandomPosition(TOverlayDataProvider& provider, Random& rng, const std::string& ownName,
                       const std::string& otherName)
{
    const std::string other = provider.GetValue(otherName);
    int taken = -1;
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

} // namespace ss
