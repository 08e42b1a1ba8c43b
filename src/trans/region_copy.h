#pragma once
// Copies a picture into another one through a clip region.

#include "core/bitmap32.h"
#include "trans/region.h"

namespace ss {

// Copies src into dst at the same coordinates, only inside region (clipped to both pictures);
// pixels outside keep their contents. Work is bounded by the region's spans, not the picture.
void CopyClipped(const Bitmap32& src, Bitmap32& dst, const Region& region);

} // namespace ss
