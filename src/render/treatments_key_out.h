#pragma once
// Transparent colour of GIF pictures.

#include "core/bitmap32.h"

#include <cstdint>

namespace ss {

// Every pixel exactly equal to `key` (0xAARRGGBB) becomes fully transparent but takes the show's
// background colour 1 (a Windows colour), so that bilinear scaling blends the picture's edges
// towards the background rather than towards black.
void KeyOutColor(Bitmap32& picture, Color32 key, int32_t backgroundColour1);

} // namespace ss
