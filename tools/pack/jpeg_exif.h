#pragma once
// The EXIF block of a JPEG file, found among the markers before its picture data.

#include <cstdint>
#include <span>

namespace ss {

// The TIFF data of the first APP1 "Exif" segment; empty when there is none within `jpeg`.
std::span<const uint8_t> JpegExif(std::span<const uint8_t> jpeg);

}  // namespace ss
