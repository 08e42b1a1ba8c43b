#pragma once
// TSmoothFold: a reveal that does not move the picture. An edge runs from a start to an end
// position within a fixed time; each step yields the band it swept since the previous step
// (or, cumulative, everything from the start position), widened by a fixed extent.

#include "core/bitmap32.h"

#include <cstdint>

namespace ss {

class TSmoothFold {
public:
    TSmoothFold(int x0, int y0, int duration, int x1, int y1, int extentX, int extentY, const Bitmap32& picture,
                bool cumulative, uint32_t now);

    // Advances the edge to `now` and sets the rectangles; false once it has ended.
    bool FoldStep(uint32_t now);

    int Width, Height;
    int X1, Y1;
    uint32_t T0, T1, TLast;
    int X0, Y0;
    bool Cumulative;
    float PrevX, PrevY;
    float CurX, CurY;
    int ExtentX, ExtentY;
    const Bitmap32* Picture;
    Rect SrcRect, DstRect;
};

}  // namespace ss
