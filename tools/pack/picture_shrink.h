#pragma once
// Pictures larger than any screen stored smaller: shows made from camera folders stay small.

#include "manifest.h"

#include <optional>
#include <string>

namespace ss {

constexpr int kShrunkJpegQuality = 90;

// The picture as a JPEG of quality 90 that fits within `box` (aspect kept, EXIF orientation
// applied, so the result is upright and carries no EXIF); nothing when the picture already fits,
// is a GIF (which may be animated), is a PNG with transparency, or does not decode.
std::optional<std::string> ShrinkPicture(const std::string& bytes, const std::string& extension, PictureBox box);

}  // namespace ss
