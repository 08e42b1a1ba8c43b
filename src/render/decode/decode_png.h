#pragma once
// PNG pictures through libpng, with their transparency.

#include "render/decode/decode_result.h"

#include <cstdint>
#include <span>

namespace ss {

// Every colour type and bit depth, interlaced or not. Alpha channels (grey + alpha, RGBA) are
// kept; a tRNS chunk makes its colour (or, for palettes, its entries) transparent; everything
// else is opaque. 16-bit samples are scaled to 8 bits. An eXIf orientation is applied.
DecodeResult DecodePng(std::span<const uint8_t> bytes);

}  // namespace ss
