#pragma once
// The memory one picture may take, from its bytes in the package to its pixels. Every limit is
// checked before the memory it guards is allocated, so a hostile file is refused instead of making
// us allocate gigabytes. docs/limits.md lists them with their reasons.

#include <cstdint>

namespace ss {

// The largest picture we decode: 100 megapixels (400 MB as a Bitmap32). Decoders that can scale
// on reading (JPEG) apply it to the size they produce, not to the size stored in the file.
constexpr uint64_t kMaxPicturePixels = 100'000'000;

constexpr bool FitsPixelLimit(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && uint64_t(width) * uint64_t(height) <= kMaxPicturePixels;
}

// The bytes of one picture file held in memory for decoding: 256 MiB. Extraction refuses a larger
// item before reading any of it. No decoder can use a larger file than an uncompressed 32-bit BMP at
// the pixel limit, so the cap never lets through more than the decoders could turn into a picture.
constexpr int64_t kMaxPictureFileBytes = int64_t(256) << 20;
static_assert(uint64_t(kMaxPictureFileBytes) <= 4 * kMaxPicturePixels);

// libjpeg's own working memory for one file, beyond the picture: 512 MiB. Only progressive and
// multi-scan files need much (the coefficients of the whole stored picture, about 3 bytes per
// pixel for colour photos), so this is what limits them when a large one is decoded scaled down.
constexpr int64_t kMaxJpegWorkBytes = int64_t(512) << 20;

// Everything one GIF holds once decoded and while it plays: its frames as stored (one byte per
// pixel), the composed first frame and the animator's canvas and saved area (four bytes per pixel
// of the logical screen each): 512 MiB. Counted from the frame headers before any frame is read.
constexpr uint64_t kMaxGifBytes = uint64_t(512) << 20;

}  // namespace ss
