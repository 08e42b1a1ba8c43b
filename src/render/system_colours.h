#pragma once
// Windows colour values as the package, the settings and update commands store them.

#include "core/bitmap32.h"

#include <cstdint>

namespace ss {

// 0x00BBGGRR (the top byte ignored) becomes 0xFFRRGGBB. A negative value names a system colour by
// its low byte (0 scroll bar … 30 menu bar); those resolve to the classic desktop theme's colours,
// the same on every machine, and unknown indices give black.
Color32 ToArgb(int32_t colour);

// The classic theme's colour for a system colour index, 0xFFRRGGBB; black outside 0..30.
Color32 SystemColour(int index);

}  // namespace ss
