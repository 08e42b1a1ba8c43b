#pragma once
// The fitted picture cut out as a layer of its own, so that the frame loop can move it over the
// background without composing the picture again.

#include "core/bitmap32.h"
#include "core/geometry.h"

namespace ss {

// What surrounds the picture in its layer on each side: the border rings and the rotation frame.
int PictureLayerEdge(bool border, bool rotate);

// The layer's place in the frame less the rotation frame: pictureRect, grown by the border.
Rect LayerPictureRect(const Rect& pictureRect, bool border);

// The picture scaled to pictureRect's size, with twenty white rings around it when `border`, and
// a transparent one-pixel frame when `rotate` (smooth edges once the layer is turned). With a
// border pictureRect grows by 20 on every side, so that it stays the layer's place in the frame.
Bitmap32 BuildPictureLayer(const Bitmap32& picture, Rect& pictureRect, bool border, bool rotate);

}  // namespace ss
