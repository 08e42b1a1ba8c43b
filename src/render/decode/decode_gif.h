#pragma once
// GIF pictures and animations through giflib.

#include "render/decode/decode_result.h"

#include <cstdint>
#include <span>

namespace ss {

// Reads every frame with its colour map, transparency, disposal and delay, and the loop flag.
// Frames are clipped to the logical screen. A file that ends early keeps the frames read so far
// (a non-interlaced frame cut short keeps its complete rows); without any frame it fails. A file
// whose frame headers add up to more than kMaxGifBytes (GifMemoryNeed) is refused before any frame
// is read: the headers are passed over once on their own first.
DecodeResult DecodeGif(std::span<const uint8_t> bytes);

}  // namespace ss
