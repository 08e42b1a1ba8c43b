#pragma once
// Size limits applied to every decoded picture before its pixels are allocated.

#include <cstdint>

namespace ss {

// The largest picture we decode: 100 megapixels (400 MB as a Bitmap32). Larger headers are
// refused before any pixel buffer exists, so a hostile file cannot make us allocate gigabytes.
constexpr uint64_t kMaxPicturePixels = 100'000'000;

// The stored frames of one GIF together (one byte per pixel, clipped to the screen).
constexpr uint64_t kMaxAnimationPixels = 4 * kMaxPicturePixels;

constexpr bool FitsPixelLimit(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && uint64_t(width) * uint64_t(height) <= kMaxPicturePixels;
}

} // namespace ss
