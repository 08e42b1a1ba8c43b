#pragma once
// The slide zoom of a picture while it is on screen: a gentle zoom towards a slightly larger
// rectangle, optionally drifting off-centre and turning, eased in over the first second and out
// over the last second of the display time. Everything is a function of the clock, so the
// rate at which frames are drawn changes nothing but smoothness.

#include "core/bitmap32.h"
#include "core/geometry.h"

#include <cstdint>

namespace ss {

class Random;

struct RectD {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct MotionState {
    uint32_t MotionStart = 0;
    uint32_t MotionLastTick = 0;
    Rect StartRect;
    Rect EndRect;
    RectD CurrentRect;
    int TotalAngle = 0;
    double CurrentAngle = 0;
};

struct MotionFlags {
    bool Drift = false;   // zoom with a random anchor
    bool Rotate = false;  // zoom with a small rotation
    bool Zoom() const { return Drift || Rotate; }
};

// The eased progress p (0 .. D - 1000) after t ms of a display time of D ms.
int MotionProgress(int64_t t, int64_t D);

// Sets the motion up for a picture that lies at pictureRect of a frame frameHeight high.
void BeginMotion(MotionState& m, const Rect& pictureRect, int frameHeight, MotionFlags flags, Random& random,
                 uint32_t now);

// Moves CurrentRect and CurrentAngle to where they are at `now` for a display time of D ms.
void UpdateMotion(MotionState& m, uint32_t now, int D);

// One software frame: the background, then the picture layer where the motion has it.
// `layer` is the picture with its border and, when rotating, a transparent one-pixel frame.
void DrawMotionFrame(Bitmap32& frame, const Bitmap32& background, const Bitmap32& layer, const MotionState& m,
                     const Rect& pictureRect, MotionFlags flags);

}  // namespace ss
