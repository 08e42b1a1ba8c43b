#pragma once
// Transparent pixels of GIF pictures.

#include "core/bitmap32.h"

#include <cstdint>

namespace ss {

// Every fully transparent pixel (alpha 0: the transparent colour index, areas no frame covers,
// areas a frame's disposal cleared) takes the show's background colour 1 (a Windows colour)
// and stays transparent, so that bilinear scaling blends the picture's edges towards the
// background rather than towards black. Visible pixels keep their colour, also when it equals
// the transparent index's colour. (KeyOutColor, keyed by alpha rather than by colour.)
void KeyOutTransparent(Bitmap32& picture, int32_t backgroundColour1);

}  // namespace ss
