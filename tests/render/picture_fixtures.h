#pragma once
// Test pictures from tests/data/pictures and ways to compare decoded pixels with references.

#include "core/bitmap32.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ss::test {

std::vector<uint8_t> ReadPictureFile(const std::string& name);

// A reference picture: netpbm PAM, RGBA, 8 bits.
Bitmap32 LoadPam(const std::string& name);

struct PixelDifference {
    double Mean = 0;  // over the colour channels of pixels that are not fully transparent
    int Max = 0;      // the same, plus every alpha
    bool SameSize = false;
};

// Colour only counts where the reference is visible: encoders may store anything under alpha 0.
PixelDifference Compare(const Bitmap32& actual, const Bitmap32& reference);

}  // namespace ss::test
