#pragma once
// Unscaled drawing of a part of one bitmap onto another, shared by the Bitmap32 draws.

#include "core/bitmap32.h"

namespace ss {

// Draws src's pixels in srcRect with src's Mode and MasterAlpha so that srcRect's top-left
// corner lands on (x, y) of dst. Clipped against both bitmaps; src and dst may be the same.
void BlitRect(const Bitmap32& src, const Rect& srcRect, Bitmap32& dst, int x, int y);

// dst = under with src drawn over it, within r (the same place in all three, clipped to all
// three): one pass instead of a copy and a draw. dst may be under, not src.
void BlitOver(const Bitmap32& src, const Bitmap32& under, Bitmap32& dst, const Rect& r);

}  // namespace ss
