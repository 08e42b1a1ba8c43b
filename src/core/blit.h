#pragma once
// Unscaled drawing of a part of one bitmap onto another, shared by the Bitmap32 draws.

#include "core/bitmap32.h"

namespace ss {

// Draws src's pixels in srcRect with src's Mode and MasterAlpha so that srcRect's top-left
// corner lands on (x, y) of dst. Clipped against both bitmaps; src and dst may be the same.
void BlitRect(const Bitmap32& src, const Rect& srcRect, Bitmap32& dst, int x, int y);

} // namespace ss
