#pragma once
// Drawing a picture into a rectangle of a frame, optionally through a mask.

#include "core/bitmap32.h"
#include "core/geometry.h"

namespace ss {

// Draws `source` scaled with bilinear filtering into `rect` of `target`, limits its alpha by `mask`
// (scaled into the same rectangle; outside it the mask hides everything) when one is given, and
// then blends the result onto the target, or, when `opaque`, replaces the whole target with it
// (pixels outside `rect` become transparent). `resetAlpha` first makes the source fully opaque.
// The source is left in blend mode with bilinear filtering, the mask in opaque bilinear mode.
void DrawScaled(Bitmap32& source, Bitmap32& target, const Rect& rect, bool opaque, bool resetAlpha, Bitmap32* mask);

}  // namespace ss
