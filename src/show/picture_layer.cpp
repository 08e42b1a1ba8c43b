#include "show/picture_layer.h"

#include "render/treatments.h"

namespace ss {

Bitmap32 BuildPictureLayer(const Bitmap32& picture, Rect& pictureRect, bool border, bool rotate)
{
    const int wL = pictureRect.Width();
    const int hL = pictureRect.Height();
    const int frame = rotate ? 1 : 0;
    const int ring = border ? kWhiteBorderWidth : 0;
    const int edge = frame + ring;

    Bitmap32 layer(wL + 2 * edge, hL + 2 * edge);
    const int width = layer.Width();
    const int height = layer.Height();
    picture.DrawTo(layer, Rect{edge, edge, width - edge, height - edge});
    for (int i = 0; i < ring; ++i)
        layer.FrameRect({i + frame, i + frame, width - frame - i, height - frame - i}, 0xFFFFFFFF);
    layer.Mode = DrawMode::Blend;
    if (border)
        pictureRect = {pictureRect.Left - ring, pictureRect.Top - ring, pictureRect.Right + ring,
                       pictureRect.Bottom + ring};
    return layer;
}

} // namespace ss
