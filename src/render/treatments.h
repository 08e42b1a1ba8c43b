#pragma once
// The per-item picture treatments chosen by the author: mirroring, grey and the white frame.

#include "core/bitmap32.h"

#include <cstdint>

namespace ss {

// Bits of ItemRecord::ItemFlags.
enum ItemFlag : int32_t {
    FlipHorizontal = 1 << 0,
    FlipVertical = 1 << 1,
    Grayscale = 1 << 2,
    WhiteBorder = 1 << 3,
};

// Mirrors left-right, then top-bottom, then greys, as the flags ask; WhiteBorder is drawn later,
// around the fitted picture (DrawWhiteBorder).
void ApplyItemTreatments(Bitmap32& picture, int32_t itemFlags);

// Every pixel becomes the grey nearest(0.3 R + 0.6 G + 0.1 B) (exact weights, halves to even);
// alpha is kept.
void MakeGrey(Bitmap32& picture);

constexpr int kWhiteBorderWidth = 20;

// Twenty opaque white rings just outside `pictureRect`: ring i (1..20) outlines the rectangle
// grown by i on every side.
void DrawWhiteBorder(Bitmap32& target, const Rect& pictureRect);

}  // namespace ss
