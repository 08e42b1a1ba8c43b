#pragma once
// TFoldFade: the soft leading edge of a fade unfold. A band of the new picture, its alpha
// graded from opaque (the side of the hard edge) to transparent, runs across the picture
// within a fixed time.

#include "core/bitmap32.h"

#include <cstdint>

namespace ss {

class TFoldFade {
public:
    // Kind 1: opaque on the left, 2: on the right, 3: at the top, 4: at the bottom.
    TFoldFade(int x0, int y0, int bandW, int bandH, int duration, double x1, double y1, const Bitmap32& newPic,
              const Bitmap32& oldPic, int kind, uint32_t now);

    // Moves the band to its place at `now` and fills Band with the new picture's pixels under
    // it; false, with nothing changed, once the time is up.
    bool Step(uint32_t now);

    int Width, Height;
    double X, Y;
    double BandW, BandH;
    double X0, Y0;
    double X1, Y1;
    const Bitmap32* NewPic;
    const Bitmap32* OldPic;
    Rect FullRect;
    Rect SrcRect, DstRect;
    Rect MaskRect;
    Bitmap32 Band;
    int Kind;
    uint32_t T0, T1;

private:
    void GradeAlpha();
};

}  // namespace ss
