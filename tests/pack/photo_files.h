#pragma once
// JPEG photos made on the fly, with the EXIF a camera writes (orientation, when taken).

#include <cstdint>
#include <functional>
#include <string>

namespace ss::test {

struct PhotoExif {
    int Orientation = 0;    // 0: no tag
    std::string TakenAt;    // DateTimeOriginal, "YYYY:MM:DD HH:MM:SS"; empty: none
    std::string ChangedAt;  // DateTime of the first IFD; empty: none
};

// A JPEG (quality 95, no chroma subsampling) of width x height stored pixels, colour(x, y) =
// 0xRRGGBB, with an APP1 EXIF block when `exif` asks for any tag.
std::string Jpeg(int width, int height, const std::function<uint32_t(int, int)>& colour, const PhotoExif& exif = {});

}  // namespace ss::test
