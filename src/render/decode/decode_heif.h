#pragma once
// HEIF pictures (HEIC photos of phones, AVIF) through libheif.

#include "render/decode/decode_result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace ss {

// The file's primary picture, upright. Phones store the turn as rotation and mirror properties
// (which libheif applies) and repeat it in the EXIF orientation tag; that tag is applied only to
// files without such properties (converters that copied a JPEG's EXIF), so no picture is turned
// twice. Alpha is kept when the picture has an alpha plane; 10- and 12-bit pictures are reduced to
// 8 bits. The pixel limit is checked against the size the file declares before anything is decoded.
DecodeResult DecodeHeif(std::span<const uint8_t> bytes);

// The primary picture's EXIF data from its TIFF header on ("II" or "MM"); empty when there is none.
std::vector<uint8_t> HeifExif(std::span<const uint8_t> bytes);

}  // namespace ss
