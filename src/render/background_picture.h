#pragma once
// The package's background picture drawn over a monitor's gradient.

#include "core/bitmap32.h"

namespace ss {

enum class BackgroundPictureMode : int { Tile = 0, Fit = 1, Centre = 2, Cover = 3 };

// Draws `picture` onto `background`: tiled from the top-left corner at natural size, fitted,
// centred at natural size (fitted when it is too large either way), or covering; every mode value
// outside 0..2 covers. Natural-size pictures blend by their alpha; scaled ones are drawn opaque with
// bilinear filtering.
void DrawBackgroundPicture(Bitmap32& background, int mode, const Bitmap32& picture);

}  // namespace ss
