/*
 * Sizes and places an overlay layer, and blends its bitmap onto a target frame at that place.
 */
#include "render/bitmap_overlay.h"

namespace ss {

void TBitmapOverlay::SetBounds(const Rect& r)
{
    Bitmap.SetSize(r.Width(), r.Height());
    X = r.Left;
    Y = r.Top;
}

void TBitmapOverlay::Draw(Bitmap32& target) const
{
    if (!Bitmap.Empty() && !target.Empty())
        Bitmap.DrawTo(target, X, Y);
}

}  // namespace ss
