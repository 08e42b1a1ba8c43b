#pragma once
// Picture files made on the fly, so that a test states the colours it checks for.

#include <cstdint>
#include <string>
#include <vector>

namespace ss::test {

// A 24-bit BMP of width x height; each pixel's colour (0xRRGGBB) from `colour(x, y)`.
template <typename ColourAt>
std::string Bmp(int width, int height, ColourAt colour);
std::string SolidBmp(int width, int height, uint32_t rgb);

// An 8-bit RGBA PNG of width x height from 0xAARRGGBB pixels, rows from the top.
std::string Png(int width, int height, const std::vector<uint32_t>& argb);

// One frame of a GIF: palette indices, row by row, at (Left, Top) of the logical screen.
struct GifFrameSpec {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    std::vector<uint8_t> Indices;
    int TransparentIndex = -1;
    int Disposal = 0;  // 0 unspecified, 1 keep, 2 restore to background, 3 restore to previous
    int DelayCs = 10;  // hundredths of a second
};

// A GIF of the given logical screen and global palette (0xRRGGBB entries, padded to a power of
// two), with the looping extension when `loops`.
std::string Gif(int width, int height, const std::vector<uint32_t>& palette, const std::vector<GifFrameSpec>& frames,
                bool loops);

// Implementation of the template.
void PutLe(std::string& s, uint32_t v, int bytes);
std::string BmpHeader(int width, int height);

template <typename ColourAt>
std::string Bmp(int width, int height, ColourAt colour)
{
    const int stride = (width * 3 + 3) & ~3;
    std::string bmp = BmpHeader(width, height);
    for (int y = height - 1; y >= 0; --y) {  // rows from the bottom
        std::string row(size_t(stride), '\0');
        for (int x = 0; x < width; ++x) {
            const uint32_t rgb = colour(x, y);
            row[size_t(x) * 3] = char(rgb);
            row[size_t(x) * 3 + 1] = char(rgb >> 8);
            row[size_t(x) * 3 + 2] = char(rgb >> 16);
        }
        bmp += row;
    }
    return bmp;
}

}  // namespace ss::test
