#pragma once
// Item masks: grey pictures whose light parts show the picture and whose dark parts hide it.

#include "core/bitmap32.h"

#include <cstdint>
#include <span>

namespace ss {

// Limits every pixel's alpha by the blue channel of the mask scaled (bilinearly) to the bitmap's
// size; alpha above 250 becomes fully opaque so that near-white masks leave no faint seams. No
// mask (null or empty) changes nothing. The mask is left in opaque, bilinear draw mode.
void ApplyMaskAlpha(Bitmap32& bitmap, Bitmap32* mask);

// Decodes one mask of the package's mask table into `target`: format 0 is a BMP, 1 a PNG, any other
// value a GIF. PNG and GIF masks are blended onto transparent black and made opaque, so their
// transparent parts hide the picture. On failure `target` is left empty and false is returned.
bool LoadMask(std::span<const uint8_t> bytes, int maskFormat, Bitmap32& target);

}  // namespace ss
