#include "render/treatments.h"

namespace ss {
namespace {

// nearest(0.3 R + 0.6 G + 0.1 B) in integers, so that exact halves (e.g. R = 5) round to even as
// the weights say, not as a binary fraction happens to land.
uint8_t GreyLevel(Color32 c)
{
    unsigned tenfold = 3u * RedOf(c) + 6u * GreenOf(c) + BlueOf(c);
    unsigned g = tenfold / 10;
    unsigned rest = tenfold % 10;
    if (rest > 5 || (rest == 5 && (g & 1)))
        ++g;
    return uint8_t(g);
}

}  // namespace

void MakeGrey(Bitmap32& picture)
{
    for (int y = 0; y < picture.Height(); ++y) {
        Color32* row = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x) {
            uint8_t g = GreyLevel(row[x]);
            row[x] = Argb(AlphaOf(row[x]), g, g, g);
        }
    }
}

void ApplyItemTreatments(Bitmap32& picture, int32_t itemFlags)
{
    if (itemFlags & FlipHorizontal)
        picture.FlipHorz();
    if (itemFlags & FlipVertical)
        picture.FlipVert();
    if (itemFlags & Grayscale)
        MakeGrey(picture);
}

void DrawWhiteBorder(Bitmap32& target, const Rect& pictureRect)
{
    for (int i = 1; i <= kWhiteBorderWidth; ++i) {
        Rect ring{pictureRect.Left - i, pictureRect.Top - i, pictureRect.Right + i, pictureRect.Bottom + i};
        target.FrameRect(ring, 0xFFFFFFFF);
    }
}

}  // namespace ss
