#include "render/fitting_draw_scaled.h"

#include "render/treatments_mask.h"

namespace ss {

void DrawScaled(Bitmap32& source, Bitmap32& target, const Rect& rect, bool opaque, bool resetAlpha,
                Bitmap32* mask)
{
    if (resetAlpha)
        source.ForceAlpha(255);
    Bitmap32 intermediate(target.Width(), target.Height());
    source.Mode = DrawMode::Blend;
    source.Filter = StretchFilter::Linear;
    source.DrawTo(intermediate, rect);
    if (mask) {
        Bitmap32 scaledMask(target.Width(), target.Height());
        scaledMask.Clear(0xFF000000);
        mask->Mode = DrawMode::Opaque;
        mask->Filter = StretchFilter::Linear;
        mask->DrawTo(scaledMask, rect);
        ApplyMaskAlpha(intermediate, &scaledMask);
    }
    intermediate.Mode = opaque ? DrawMode::Opaque : DrawMode::Blend;
    intermediate.DrawTo(target, 0, 0);
}

} // namespace ss
