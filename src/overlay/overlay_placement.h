#pragma once
// Where the clock and the calendar stand on a monitor, by their position codes:
// 0 centre, 1 left top, 2 right top, 3 centre top, 4 left bottom, 5 right bottom,
// 6 centre bottom, 7 a random one of 0 … 6 that the other overlay does not hold.

#include "core/geometry.h"
#include "core/random.h"

#include <optional>
#include <string>

namespace ss {

class TOverlayDataProvider;

constexpr int kRandomPosition = 7;

// Outer margins of the placed box (the calendar's; the clock has none).
struct OverlayMargins {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// Top-left corner of a w x h box on a W x H frame, `spacing` pixels from the frame's edges;
// none for a code outside 0 … 6 (the box then stays where it was).
std::optional<Point> PlaceOverlay(int code, int W, int H, int w, int h, int spacing,
                                  const OverlayMargins& margins = {});

// Draws a code 0 … 6 that differs from the other overlay's shared value (`otherName`; any code
// when it holds no number) and publishes it under `ownName`.
int PickRandomPosition(TOverlayDataProvider& provider, Random& rng, const std::string& ownName,
                       const std::string& otherName);

}  // namespace ss
