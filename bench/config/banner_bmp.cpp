/*
 * Builds a 24-bit uncompressed BMP in memory: a 54-byte header, then padded rows stored bottom-up,
 * with red rising left to right, blue rising top to bottom, and a flat kMarkColour patch around
 * the centre.
 */
#include "banner_bmp.h"

#include <cstdlib>

namespace ss {

std::string BannerBmp(int width, int height)
{
    // Rows pad to four bytes: width 5 needs 15 bytes, stored as 16.
    const int stride = (width * 3 + 3) & ~3;
    std::string bmp(size_t(54) + size_t(stride) * size_t(height), '\0');
    auto put = [&](size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            bmp[at + size_t(i)] = char(v >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put(2, uint32_t(bmp.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, uint32_t(width), 4);
    put(22, uint32_t(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = 0; y < height; ++y) {
        // A positive height means bottom-up storage, so picture row y lands at file row
        // height-1-y.
        char* row = bmp.data() + 54 + size_t(height - 1 - y) * size_t(stride);
        const bool markRow = std::abs(y - height / 2) < 300;
        for (int x = 0; x < width; ++x) {
            const uint32_t rgb = markRow && std::abs(x - width / 2) < 600
                                     ? kMarkColour
                                     : uint32_t(x * 255 / width) << 16 | uint32_t(y * 255 / height);
            row[x * 3] = char(rgb);
            row[x * 3 + 1] = char(rgb >> 8);
            row[x * 3 + 2] = char(rgb >> 16);
        }
    }
    return bmp;
}

}  // namespace ss
