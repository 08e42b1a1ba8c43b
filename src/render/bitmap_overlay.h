#pragma once
// One overlay layer (TBitmapOverlay): a picture with its top-left place in the frames it is
// drawn over. The logo, the caption label, the clock's and the calendar's pictures are layers.

#include "core/bitmap32.h"
#include "core/geometry.h"

namespace ss {

struct TBitmapOverlay {
    TBitmapOverlay() { Bitmap.Mode = DrawMode::Blend; }

    Bitmap32 Bitmap;  // drawn by blending
    int X = 0;
    int Y = 0;

    int Width() const { return Bitmap.Width(); }
    int Height() const { return Bitmap.Height(); }
    Rect GetBounds() const { return MakeRect(X, Y, Width(), Height()); }
    // The bitmap takes the rectangle's size (pixels cleared) and the layer its place.
    void SetBounds(const Rect& r);
    // Blends the bitmap onto the target at (X, Y); nothing when either is empty.
    void Draw(Bitmap32& target) const;
};

}  // namespace ss
