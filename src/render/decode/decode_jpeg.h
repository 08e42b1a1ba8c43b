#pragma once
// JPEG pictures through libjpeg(-turbo).

#include "render/decode/picture_decoder.h"

#include <cstdint>
#include <span>

namespace ss {

// Baseline and progressive, grey, YCbCr and CMYK files. With a target size in the options the
// picture is decoded at the smallest scale M/8 (M = 1..8) that still covers it, and the pixel limit
// applies to that scaled size, so photos larger than the limit show when a target is given. The EXIF
// orientation is applied, so the result is upright. A file that ends early gives the part that
// could be read (the rest grey), as libjpeg does.
DecodeResult DecodeJpeg(std::span<const uint8_t> bytes, const DecodeOptions& options);

}  // namespace ss
