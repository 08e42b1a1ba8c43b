#pragma once
// Small pictures for the core tests.

#include "core/bitmap32.h"
#include "core/random.h"

#include <initializer_list>
#include <vector>

namespace ss::test {

// A picture from rows of pixels.
inline Bitmap32 Picture(std::initializer_list<std::initializer_list<Color32>> rows)
{
    Bitmap32 b(int(rows.begin()->size()), int(rows.size()));
    int y = 0;
    for (const auto& row : rows) {
        int x = 0;
        for (Color32 c : row)
            b.SetPixel(x++, y, c);
        ++y;
    }
    return b;
}

// Every pixel distinct: 0xFF00YYXX.
inline Bitmap32 Numbered(int w, int h)
{
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, Argb(255, 0, unsigned(y), unsigned(x)));
    return b;
}

// Random pixels; alpha drawn from {0, 255, anything} in equal shares so that the special
// cases of blending occur often.
inline Bitmap32 Noise(int w, int h, uint64_t seed)
{
    Random r(seed);
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t rgb = r.NextU32() & 0xFFFFFF;
            const int kind = r.Next(3);
            const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : r.NextU32() & 0xFF;
            b.SetPixel(x, y, a << 24 | rgb);
        }
    return b;
}

inline std::vector<Color32> Pixels(const Bitmap32& b)
{
    return std::vector<Color32>(b.Bits(), b.Bits() + size_t(b.Width()) * size_t(b.Height()));
}

}  // namespace ss::test
