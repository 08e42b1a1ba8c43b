#pragma once
// The frame size a Flash movie declares ("SwfRect"): the rectangle record at byte 8.

#include "core/geometry.h"

#include <cstdint>
#include <optional>
#include <span>

namespace ss {

// (0, 0, Xmax / 20, Ymax / 20): twips to pixels, the fields read unsigned, Xmin and Ymin
// ignored. No signature check, as in the original: a compressed movie gives a meaningless size.
// Nothing when the movie is too short to hold the record.
std::optional<Rect> SwfRect(std::span<const uint8_t> movie);

}  // namespace ss
