#pragma once
// What an X screen shows, read through ImageMagick's `import` as a PPM picture.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ss::e2e {

struct ScreenShot {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgb;  // rows from the top, 3 bytes a pixel

    // 0xRRGGBB.
    uint32_t Pixel(int x, int y) const;
};

// The whole screen (display ":N.s"); none when it cannot be read.
std::optional<ScreenShot> TakeScreenShot(const std::string& screen, const std::string& scratchFile);

// Colours within `tolerance` on every channel count as the same (JPEG and dithering aside).
bool NearColour(uint32_t a, uint32_t b, int tolerance = 8);

}  // namespace ss::e2e
