#pragma once
// The banner on top of the configuration panel: a BMP file the package stores as is (section 3),
// shown at its own size, centred in its frame, cut off where it is larger.

#include "core/bitmap32.h"

#include <cstdint>
#include <string>

namespace ss {

// A banner section longer than this is not read whole: a 32-bit BMP of the largest picture we decode.
inline constexpr int64_t kMaxBannerBytes = int64_t(400'000'000) + 4096;

// The middle width x height part of the package's banner (all of it along a side where it is
// smaller); empty when the package has none, or when it cannot be read or decoded (the panel then
// shows an empty banner area). Of an uncompressed BMP only the rows on show are read, so a
// banner far larger than its frame costs no more than one that fits.
Bitmap32 LoadBannerPicture(const std::string& packagePath, int width, int height);

// The middle width x height part of `picture` (all of it along a side where it is smaller).
Bitmap32 CentrePart(const Bitmap32& picture, int width, int height);

}  // namespace ss
