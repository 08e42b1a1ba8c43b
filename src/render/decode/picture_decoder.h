#pragma once
// Decoding of item, logo, mask and background pictures. The decoder is chosen by the file
// extension alone: ".GIF", ".PNG", ".JPG"/".JPEG", ".BMP" and the HEIF family (".HEIC", ".HEIF",
// ".HIF", ".AVIF") have decoders of their own; every other extension goes to the generic loader the
// platform registers (decode_generic.h).

#include "render/decode/decode_result.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace ss {

enum class PictureFormat { Gif, Png, Jpeg, Bmp, Heif, Other };

// `extension` includes the dot and is compared upper-cased (".jpeg", ".JPG", ...).
PictureFormat FormatFromExtension(std::string_view extension);

struct DecodeOptions {
    // The size the picture will at most be shown at, in display orientation; 0 x 0 = natural size.
    // JPEGs are then decoded at the smallest scale M/8 whose result still covers this size in both
    // dimensions, which is much faster for photos far larger than the screen. Callers showing a
    // picture at its natural size must leave it at 0 x 0.
    int TargetWidth = 0;
    int TargetHeight = 0;
};

DecodeResult DecodePicture(std::span<const uint8_t> bytes, std::string_view extension,
                           const DecodeOptions& options = {});

// A worker is about to decode pictures with `extension`, or of any kind when it is empty. Call
// on the main thread first: when such pictures go to the generic loader, it gets ready here.
void PrepareWorkerDecoding(std::string_view extension = {});

}  // namespace ss
