#pragma once
// Copies a picture into another one through a clip region.

#include "core/bitmap32.h"
#include "trans/region.h"

namespace ss {

// Copies src into dst at the same coordinates, only inside region (clipped to both pictures);
// pixels outside keep their contents. Work is bounded by the region's spans, not the picture.
void CopyClipped(const Bitmap32& src, Bitmap32& dst, const Region& region);

// Writes every pixel of dst in one pass: src's inside the region, outside's elsewhere, and 0
// (transparent black) where the picture that should give a pixel does not reach it. The same
// frame as copying outside into a cleared dst and then src through the region, at the cost of
// one copy.
void ComposeThroughRegion(const Bitmap32& src, const Bitmap32& outside, Bitmap32& dst, const Region& region);

}  // namespace ss
