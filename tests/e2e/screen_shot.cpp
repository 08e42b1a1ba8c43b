/*
 * Captures an X screen by running ImageMagick's import into a binary PPM scratch file, then parses
 * that file into a ScreenShot of packed 8-bit RGB rows. Pixel packs one sample triple as 0xRRGGBB,
 * and NearColour compares two such values channel by channel.
 */
#include "screen_shot.h"

#include "child_process.h"

#include <cstdlib>
#include <fstream>

namespace ss::e2e {

uint32_t ScreenShot::Pixel(int x, int y) const
{
    // Pixels are stored row by row at 3 bytes each. On a 320-wide shot, (2, 1) starts at
    // (1*320+2)*3 = 966. x and y must lie within Width and Height.
    const size_t at = (size_t(y) * size_t(Width) + size_t(x)) * 3;
    return uint32_t(Rgb[at]) << 16 | uint32_t(Rgb[at + 1]) << 8 | Rgb[at + 2];
}

// Binary PPM: "P6", width, height, 255, one whitespace, then the samples.
static std::optional<ScreenShot> ReadPpm(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    ScreenShot shot;
    if (!(in >> magic >> shot.Width >> shot.Height >> maxValue) || magic != "P6" || maxValue != 255)
        return std::nullopt;
    // Consumes the single whitespace byte that ends the header, so the read below starts at the
    // first sample.
    in.get();
    shot.Rgb.resize(size_t(shot.Width) * size_t(shot.Height) * 3);
    if (!in.read(reinterpret_cast<char*>(shot.Rgb.data()), std::streamsize(shot.Rgb.size())))
        return std::nullopt;
    return shot;
}

std::optional<ScreenShot> TakeScreenShot(const std::string& screen, const std::string& scratchFile)
{
    // -depth 8 keeps each sample to one byte, which matches the maxValue of 255 that ReadPpm
    // demands.
    if (RunTool({"import", "-display", screen, "-window", "root", "-depth", "8", "ppm:" + scratchFile}) != 0)
        return std::nullopt;
    return ReadPpm(scratchFile);
}

bool NearColour(uint32_t a, uint32_t b, int tolerance)
{
    // Shifts 0, 8 and 16 pick blue, green and red. 0x2080E0 against 0x2088E0 differs by 8 in green
    // and still passes at tolerance 8.
    for (int shift = 0; shift <= 16; shift += 8) {
        if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > tolerance)
            return false;
    }
    return true;
}

}  // namespace ss::e2e
