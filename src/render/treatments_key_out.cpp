#include "render/treatments_key_out.h"

#include "render/system_colours.h"

namespace ss {

void KeyOutColor(Bitmap32& picture, Color32 key, int32_t backgroundColour1)
{
    Color32 hidden = ToArgb(backgroundColour1) & 0x00FFFFFF;
    for (int y = 0; y < picture.Height(); ++y) {
        Color32* row = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x) {
            if (row[x] == key)
                row[x] = hidden;
        }
    }
}

} // namespace ss
