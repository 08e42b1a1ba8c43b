#pragma once
// TSmoothSlide: a piece of a picture that moves from a start offset to an end offset within a
// fixed time, shown only where it lies inside its own slot (its home rectangle).

#include "core/bitmap32.h"

#include <cstdint>

namespace ss {

struct RectF {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
    friend bool operator==(const RectF&, const RectF&) = default;
};

class TSmoothSlide {
public:
    // Starts at `now`; a duration of 0 or less puts the piece at its end from the first step.
    TSmoothSlide(float x0, float y0, int duration, float x1, float y1, int left, int top, int right, int bottom,
                 const Bitmap32& picture, uint32_t now);

    // Moves the piece to its place at `now` and sets the rectangles; false once it has ended.
    bool Step(uint32_t now);

    int Width, Height;
    uint32_t T0, T1;
    float CurX, CurY;
    float X0, Y0;
    float X1, Y1;
    int Left, Right, Top, Bottom;
    const Bitmap32* Picture;
    RectF DstRectF, SrcRectF;
};

}  // namespace ss
