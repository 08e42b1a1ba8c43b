/*
 * Reads test pictures from the test data directory and measures how far a decoded bitmap is from a
 * reference. LoadPam builds a reference Bitmap32 from a PAM file read through ReadPictureFile.
 * Compare returns the mean and maximum channel difference between two bitmaps of the same size.
 */
#include "render/picture_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace ss::test {

std::vector<uint8_t> ReadPictureFile(const std::string& name)
{
    std::ifstream file(std::string(SCREENSHOW_TEST_DATA) + "/pictures/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

Bitmap32 LoadPam(const std::string& name)
{
    const std::vector<uint8_t> bytes = ReadPictureFile(name);
    const std::string text(bytes.begin(), bytes.end());
    const size_t end = text.find("ENDHDR\n");
    std::istringstream header(text.substr(0, end));
    std::string key;
    int width = 0, height = 0;
    while (header >> key) {
        if (key == "WIDTH")
            header >> width;
        else if (key == "HEIGHT")
            header >> height;
    }
    Bitmap32 picture(width, height);
    // Pixel data starts right after the 7 bytes of "ENDHDR\n", and the check below requires
    // exactly 4 bytes per pixel to follow.
    const uint8_t* p = bytes.data() + end + 7;
    EXPECT_EQ(bytes.size() - (end + 7), size_t(width) * size_t(height) * 4) << name;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, p += 4)
            picture.SetPixel(x, y, Argb(p[3], p[0], p[1], p[2]));
    return picture;
}

PixelDifference Compare(const Bitmap32& actual, const Bitmap32& reference)
{
    PixelDifference d;
    d.SameSize = actual.Width() == reference.Width() && actual.Height() == reference.Height();
    if (!d.SameSize)
        return d;
    long total = 0, count = 0;
    for (int y = 0; y < reference.Height(); ++y) {
        for (int x = 0; x < reference.Width(); ++x) {
            const Color32 a = actual.Pixel(x, y), r = reference.Pixel(x, y);
            // Alpha differences count toward Max for every pixel, even where the reference is
            // transparent and its colour is skipped.
            d.Max = std::max(d.Max, std::abs(AlphaOf(a) - AlphaOf(r)));
            if (AlphaOf(r) == 0)
                continue;
            for (int shift : {0, 8, 16}) {
                const int diff = std::abs(int(a >> shift & 255) - int(r >> shift & 255));
                total += diff;
                d.Max = std::max(d.Max, diff);
            }
            count += 3;
        }
    }
    // When the reference has no visible pixel the mean stays 0 instead of dividing by zero.
    d.Mean = count ? double(total) / double(count) : 0;
    return d;
}

}  // namespace ss::test
