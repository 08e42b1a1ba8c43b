#pragma once
// The picture item on screen, as the item change left it for the frame loop: where it lies,
// its layer, the background under it and, for an animated GIF, its frames.

#include "core/bitmap32.h"
#include "core/geometry.h"
#include "render/decode/decode_gif_animation.h"

#include <memory>

namespace ss {

struct ShownPicture {
    int Monitor = -1;            // PictureMonitor
    Rect Place;                  // PictureRect: after fitting, grown by the border when there is one
    Bitmap32 Layer;              // PictureLayer: the fitted picture with its border (and rotation frame)
    Bitmap32 Background;         // BackgroundCopy: the monitor's background, opaque
    int BackgroundMonitor = -1;  // whose background Background holds; -1 once backgrounds change
    std::shared_ptr<const GifAnimation> Animation;  // a GIF of several frames
};

}  // namespace ss
