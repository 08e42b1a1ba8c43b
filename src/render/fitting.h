#pragma once
// Where a picture goes in a frame: the aspect-keeping rectangles and the placement rule of
// each size mode.

#include "core/geometry.h"

namespace ss {

class Random;

// How an item is fitted to its monitor. The configuration panel stores the sum of a size choice
// and a position choice, so values outside this list can reach FitPicture.
enum SizeMode : int {
    FitToScreen = 0,
    StretchToScreen = 1,
    ActualSizeCentered = 2,
    ActualSizeRandom = 3,
    ShrinkToFitCentered = 4,
    ShrinkToFitRandom = 5,
    FillScreen = 6,
};

// Largest w x h rectangle of the same aspect inside W x H, centred; (0, 0, W, H) when any size is 0.
Rect FitRect(int W, int H, int w, int h);
// Smallest rectangle of the same aspect covering W x H, centred (negative offsets when it overflows);
// (0, 0, W, H) when any size is 0.
Rect CoverRect(int W, int H, int w, int h);

// The rectangle of a w x h picture in a W x H frame under `mode`. The random modes draw from
// `random` (horizontal before vertical) so a seeded show places its pictures the same way each run.
Rect FitPicture(int mode, int W, int H, int w, int h, Random& random);

}  // namespace ss
