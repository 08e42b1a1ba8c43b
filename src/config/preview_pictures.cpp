/*
 * Paints the two preview pictures pixel by pixel from colour functions. Paint calls a per-pixel
 * lambda over the whole 119x95 grid, Mix interpolates between two colours with alpha forced to
 * 255, and InDisc tests a point against a circle.
 */
#include "config/preview_pictures.h"

#include <cmath>
#include <functional>

namespace ss {
namespace {

Color32 Mix(Color32 a, Color32 b, double t)
{
    // Each channel moves from a towards b by t and is rounded half away from zero, so t = 0.5
    // between 0 and 255 gives 128.
    const auto channel = [t](unsigned x, unsigned y) { return unsigned(std::lround(x + (double(y) - x) * t)); };
    return Argb(255, channel(RedOf(a), RedOf(b)), channel(GreenOf(a), GreenOf(b)), channel(BlueOf(a), BlueOf(b)));
}

Bitmap32 Paint(const std::function<Color32(int x, int y)>& colourAt)
{
    Bitmap32 picture(kPreviewWidth, kPreviewHeight);
    for (int y = 0; y < kPreviewHeight; ++y)
        for (int x = 0; x < kPreviewWidth; ++x)
            picture.SetPixel(x, y, colourAt(x, y));
    return picture;
}

bool InDisc(int x, int y, int cx, int cy, int r)
{
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

}  // namespace

Bitmap32 DayPicture()
{
    return Paint([](int x, int y) {
        // Two sine waves around 64 keep the hill line between about 53 and 75; pixels at or below
        // it are grass.
        const double hill = 64 + 7 * std::sin(x / 13.0) + 4 * std::sin(x / 5.0 + 1);
        if (y >= hill)
            return Mix(0xFF58B83A, 0xFF1E5E1A, (y - hill) / (kPreviewHeight - hill + 1));
        if (InDisc(x, y, 88, 22, 11))
            return Color32(0xFFFFE04A);
        return Mix(0xFF3C78D2, 0xFFBEDCF5, double(y) / 70);
    });
}

Bitmap32 EveningPicture()
{
    constexpr int horizon = 58;
    return Paint([](int x, int y) {
        // The sun's centre lies on the horizon row, so only its upper half is drawn; the rows
        // below belong to the sea.
        if (y < horizon)
            return InDisc(x, y, 38, horizon, 16) ? Color32(0xFFFF6A28)
                                                 : Mix(0xFF2A1450, 0xFFF59A46, double(y) / horizon);
        // Integer division narrows the glint band by one pixel every three rows below the horizon,
        // and only rows with remainder 1 modulo 4 light up.
        const bool glint = std::abs(x - 38) < 20 - (y - horizon) / 3 && (y - horizon) % 4 == 1;
        return glint ? Color32(0xFFF5B060)
                     : Mix(0xFF1E2E64, 0xFF0A1230, double(y - horizon) / (kPreviewHeight - horizon));
    });
}

}  // namespace ss
