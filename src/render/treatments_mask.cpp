/*
 * Loads and applies item masks: LoadMask decodes mask bytes into a Bitmap32, and ApplyMaskAlpha
 * then caps a picture's alpha by that mask's blue channel.
 */
#include "render/treatments_mask.h"

#include "render/decode/picture_decoder.h"

#include <algorithm>
#include <utility>

namespace ss {

void ApplyMaskAlpha(Bitmap32& bitmap, Bitmap32* mask)
{
    if (!mask || mask->Empty() || bitmap.Empty())
        return;
    Bitmap32 scaled;
    const Bitmap32* levels = mask;
    // A mask of another size is stretched bilinearly into a temporary of the bitmap's size, and
    // the mask's own draw mode and filter are overwritten to do it.
    if (mask->Width() != bitmap.Width() || mask->Height() != bitmap.Height()) {
        scaled.SetSize(bitmap.Width(), bitmap.Height());
        mask->Mode = DrawMode::Opaque;
        mask->Filter = StretchFilter::Linear;
        mask->DrawTo(scaled, scaled.BoundsRect());
        levels = &scaled;
    }
    for (int y = 0; y < bitmap.Height(); ++y) {
        Color32* row = bitmap.ScanLine(y);
        const Color32* level = levels->ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            // Alpha can only drop here: blue 0 hides the pixel and blue 255 keeps its alpha; e.g.
            // alpha 255 with blue 252 gives 252, which the next step raises to 255.
            unsigned a = std::min<unsigned>(AlphaOf(row[x]), BlueOf(level[x]));
            if (a > 250)
                a = 255;
            row[x] = (row[x] & 0x00FFFFFF) | Color32(a) << 24;
        }
    }
}

bool LoadMask(std::span<const uint8_t> bytes, int maskFormat, Bitmap32& target)
{
    target = Bitmap32();
    const bool isBmp = maskFormat == 0;
    const char* extension = isBmp ? ".BMP" : maskFormat == 1 ? ".PNG" : ".GIF";
    DecodeResult decoded = DecodePicture(bytes, extension);
    if (!decoded)
        return false;
    Bitmap32& picture = decoded->Picture;
    if (isBmp) {
        target = std::move(picture);
        return true;
    }
    // Blending onto the freshly sized target and then forcing alpha 255 turns the mask's
    // transparent areas into opaque dark pixels, which hide the picture.
    target.SetSize(picture.Width(), picture.Height());
    picture.Mode = DrawMode::Blend;
    picture.DrawTo(target, 0, 0);
    target.ForceAlpha(255);
    return true;
}

}  // namespace ss
