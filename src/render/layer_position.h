#pragma once
// Where the logo and a caption label stand in a frame, by the position code the package gives.

#include "core/geometry.h"

namespace ss {

// Top-left corner of a w x h box in a W x H frame, offsets (dx, dy) from its anchor:
// 0 top-left, 1 top-right, 2 top-centre, 3 bottom-left, 4 bottom-right, 5 bottom-centre,
// 6 and any other code the centre. Halves truncate toward zero.
constexpr Point PlaceByCode(int code, int W, int H, int w, int h, int dx, int dy)
{
    const int left = dx, right = W - w - dx, centreX = (W - w) / 2 + dx;
    const int top = dy, bottom = H - h - dy, centreY = (H - h) / 2 + dy;
    switch (code) {
    case 0: return {left, top};
    case 1: return {right, top};
    case 2: return {centreX, top};
    case 3: return {left, bottom};
    case 4: return {right, bottom};
    case 5: return {centreX, bottom};
    default: return {centreX, centreY};
    }
}

}  // namespace ss
