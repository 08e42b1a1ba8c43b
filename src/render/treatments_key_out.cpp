/*
 * Keys out transparent pixels by alpha rather than by colour: each pixel whose alpha byte is zero
 * gets background colour 1's RGB, still with alpha zero.
 */
#include "render/treatments_key_out.h"

#include "render/system_colours.h"

namespace ss {

void KeyOutTransparent(Bitmap32& picture, int32_t backgroundColour1)
{
    const Color32 hidden = ToArgb(backgroundColour1) & 0x00FFFFFF;
    for (int y = 0; y < picture.Height(); ++y) {
        Color32* row = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x) {
            if ((row[x] >> 24) == 0)
                row[x] = hidden;
        }
    }
}

}  // namespace ss
