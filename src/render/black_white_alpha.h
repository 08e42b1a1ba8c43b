#pragma once
// A transparent layer from two opaque renderings of the same drawing, one over black and one
// over white: where the two differ the drawing let the background through.

#include "core/bitmap32.h"

namespace ss {

// Over the area the three bitmaps have in common, each target pixel gets the alpha
// a = 255 - (white's red - black's red) (mod 256) and, unless a is 0, the colour channels of
// the black rendering times 255 / a; a pixel with a = 0 becomes 0x00000000.
void AlphaFromBlackWhite(Bitmap32& target, const Bitmap32& onBlack, const Bitmap32& onWhite);

}  // namespace ss
