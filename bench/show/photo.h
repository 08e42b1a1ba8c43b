#pragma once
// Photo-like JPEG pictures for the show's benchmarks, made in memory.

#include <cstdint>
#include <optional>
#include <string>

namespace ss {

// Smooth shading with a fine texture (`texture` off gives small files); with `mark`, a flat
// 600 x 600 patch of that 0xRRGGBB colour at the centre, which tells a screen shot where the
// picture is.
std::string EncodePhoto(int width, int height, bool texture, std::optional<uint32_t> mark = std::nullopt);

}  // namespace ss
