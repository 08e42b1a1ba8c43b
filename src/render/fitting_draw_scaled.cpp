#include "render/fitting_draw_scaled.h"

#include "render/treatments_mask.h"

namespace ss {

void DrawScaled(Bitmap32& source, Bitmap32& target, const Rect& rect, bool opaque, bool resetAlpha, Bitmap32* mask)
{
    if (resetAlpha)
        source.ForceAlpha(255);
    // Only the visible part of the rectangle is scaled; an opaque draw still leaves the rest of
    // the target cleared, as if the whole target had been copied over.
    const Rect visible = Intersect(rect, target.BoundsRect());
    if (opaque && visible != target.BoundsRect())
        target.Clear(0);
    if (visible.IsEmpty())
        return;
    const Rect placed = Offset(rect, -visible.Left, -visible.Top);
    Bitmap32 intermediate(visible.Width(), visible.Height());
    source.Mode = DrawMode::Blend;
    source.Filter = StretchFilter::Linear;
    source.DrawTo(intermediate, placed);
    if (mask) {
        Bitmap32 scaledMask(visible.Width(), visible.Height());
        scaledMask.Clear(0xFF000000);
        mask->Mode = DrawMode::Opaque;
        mask->Filter = StretchFilter::Linear;
        mask->DrawTo(scaledMask, placed);
        ApplyMaskAlpha(intermediate, &scaledMask);
    }
    intermediate.Mode = opaque ? DrawMode::Opaque : DrawMode::Blend;
    intermediate.DrawTo(target, visible.Left, visible.Top);
}

}  // namespace ss
