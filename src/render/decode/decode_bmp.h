#pragma once
// Windows and OS/2 device-independent bitmaps, read by our own code.

#include "render/decode/decode_result.h"

#include <cstdint>
#include <span>

namespace ss {

// 1, 4 and 8 bits with a colour table, 16 bits (5-5-5 or bit fields), 24 bits, 32 bits (plain or
// bit fields), RLE8 and RLE4, bottom-up and top-down, with Windows (40 to 124 byte) or OS/2
// (12 and 16 to 64 byte) headers. Pixels are opaque unless a bit-field header gives an alpha
// mask; pixels an RLE bitmap skips stay transparent. Uncompressed data cut short fails; RLE data
// cut short gives the rows decoded so far.
DecodeResult DecodeBmp(std::span<const uint8_t> bytes);

}  // namespace ss
