#pragma once
// Banner pictures for the panel's benchmarks, made in memory.

#include <cstdint>
#include <string>

namespace ss {

// The banner's middle, where the panel shows it.
inline constexpr uint32_t kMarkColour = 0xC03070;

// A 24-bit BMP of width x height: a gradient with a flat 1200 x 600 patch of kMarkColour in the middle.
std::string BannerBmp(int width, int height);

}  // namespace ss
