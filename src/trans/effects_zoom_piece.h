#pragma once
// TZoom: the new picture, or a part of it, drawn scaled into a rectangle that moves and grows
// from a start rectangle to an end rectangle within a fixed time.

#include "core/bitmap32.h"

#include <cstdint>

namespace ss {

class TZoom {
public:
    // Rectangles are (left, top, width, height); the source is (left, top, right, bottom).
    TZoom(int x0, int y0, int w0, int h0, int duration, double x1, double y1, double w1, double h1, const Rect& source,
          const Bitmap32& picture, uint32_t now);

    // Moves the rectangle to its place at `now`; false once the time is up, and then the
    // rectangles keep the values of the last step.
    bool Step(uint32_t now);

    int Width, Height;
    double X, Y, W, H;
    double X1, Y1, W1, H1;
    double X0, Y0, W0, H0;
    int SrcLeft, SrcTop, SrcRight, SrcBottom;
    const Bitmap32* Picture;
    Rect DstRect, SrcRect;
    uint32_t T0, T1, TLast;
};

}  // namespace ss
