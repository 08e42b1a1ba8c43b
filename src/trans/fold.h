#pragma once
// TFold: a thin strip of the new picture that moves a fixed distance per frame for a fixed
// number of frames. Drawn with DrawNew every frame, it leaves a trail of lines behind it.

#include "core/bitmap32.h"

namespace ss {

class TFold {
public:
    TFold(int x0, int y0, int extentX, int extentY, int steps, double dx, double dy, const Bitmap32& picture);

    // Sets the rectangles of this frame and moves on; false once the steps have run out, after
    // which the rectangles keep their last value.
    bool FoldStep();

    int Width, Height;
    int StepsLeft;
    double X, Y;
    double ExtentX, ExtentY;  // negative values extend left or up from the anchor (X, Y)
    double DX, DY;
    const Bitmap32* Picture;
    Rect SrcRect, DstRect;
};

}  // namespace ss
