#include "render/swf_rect.h"

namespace ss {

namespace {

// Bits counted from the most significant bit of the first byte.
struct BitReader {
    std::span<const uint8_t> Bytes;
    size_t Bit = 0;

    uint32_t Read(int n)
    {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i, ++Bit)
            v = v << 1 | ((Bytes[Bit / 8] >> (7 - Bit % 8)) & 1u);
        return v;
    }
};

constexpr size_t kRectOffset = 8;
constexpr size_t kRectBytes = 17;  // 5 + 4 x 31 bits at most

}  // namespace

std::optional<Rect> SwfRect(std::span<const uint8_t> movie)
{
    if (movie.size() < kRectOffset + kRectBytes)
        return std::nullopt;
    BitReader bits{movie.subspan(kRectOffset, kRectBytes)};
    const int n = int(bits.Read(5));
    bits.Read(n);  // Xmin
    const uint32_t xMax = bits.Read(n);
    bits.Read(n);  // Ymin
    const uint32_t yMax = bits.Read(n);
    return Rect{0, 0, int(xMax / 20), int(yMax / 20)};
}

}  // namespace ss
