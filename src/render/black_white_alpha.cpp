#include "render/black_white_alpha.h"

#include <algorithm>

namespace ss {

void AlphaFromBlackWhite(Bitmap32& target, const Bitmap32& onBlack, const Bitmap32& onWhite)
{
    const int w = std::min({target.Width(), onBlack.Width(), onWhite.Width()});
    const int h = std::min({target.Height(), onBlack.Height(), onWhite.Height()});
    for (int y = 0; y < h; ++y) {
        Color32* out = target.ScanLine(y);
        const Color32* black = onBlack.ScanLine(y);
        const Color32* white = onWhite.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            const uint32_t a = uint8_t(RedOf(black[x]) - RedOf(white[x]) - 1);
            if (a == 0) {
                out[x] = 0;
                continue;
            }
            // Rounding in the two renderings can put a channel a step above its alpha: such a
            // channel is full, not wrapped around.
            auto unmix = [&](uint8_t c) { return std::min<uint32_t>(c * 255u / a, 255u); };
            out[x] = Argb(a, unmix(RedOf(black[x])), unmix(GreenOf(black[x])), unmix(BlueOf(black[x])));
        }
    }
}

}  // namespace ss
