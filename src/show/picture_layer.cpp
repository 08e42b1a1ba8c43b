/*
 * Builds a picture layer: a transparent bitmap grown on each side by PictureLayerEdge, with the
 * scaled picture in its middle and white rings for the border. pictureRect is moved out to the
 * layer's place. LayerPictureRect and PictureLayerEdge give the same geometry to callers that
 * already hold a prepared layer.
 */
#include "show/picture_layer.h"

#include "render/treatments.h"

namespace ss {

namespace {

// Blending onto a transparent layer gives the source pixel itself, and nothing where the source
// is fully transparent: the same as a blended draw, without its per-pixel division.
void BlendOntoClear(const Bitmap32& picture, Bitmap32& layer, int offset)
{
    for (int y = 0; y < picture.Height(); ++y) {
        const Color32* src = picture.ScanLine(y);
        Color32* dst = layer.ScanLine(y + offset) + offset;
        for (int x = 0; x < picture.Width(); ++x)
            dst[x] = AlphaOf(src[x]) == 0 ? 0 : src[x];
    }
}

}  // namespace

int PictureLayerEdge(bool border, bool rotate)
{
    return (border ? kWhiteBorderWidth : 0) + (rotate ? 1 : 0);
}

Rect LayerPictureRect(const Rect& pictureRect, bool border)
{
    const int ring = border ? kWhiteBorderWidth : 0;
    return {pictureRect.Left - ring, pictureRect.Top - ring, pictureRect.Right + ring, pictureRect.Bottom + ring};
}

Bitmap32 BuildPictureLayer(const Bitmap32& picture, Rect& pictureRect, bool border, bool rotate)
{
    const int wL = pictureRect.Width();
    const int hL = pictureRect.Height();
    const int frame = rotate ? 1 : 0;
    const int ring = border ? kWhiteBorderWidth : 0;
    const int edge = PictureLayerEdge(border, rotate);

    // With a border and rotation, and kWhiteBorderWidth as the header's twenty, the edge is 21: a
    // 100 x 50 fit gives a 142 x 92 layer.
    Bitmap32 layer(wL + 2 * edge, hL + 2 * edge);
    const int width = layer.Width();
    const int height = layer.Height();
    // The fast copy applies only when no scaling is needed and the picture would blend at full
    // strength; otherwise DrawTo scales it into the inner rectangle.
    if (picture.Width() == wL && picture.Height() == hL && picture.Mode == DrawMode::Blend &&
        picture.MasterAlpha == 255)
        BlendOntoClear(picture, layer, edge);
    else
        picture.DrawTo(layer, Rect{edge, edge, width - edge, height - edge});
    // Ring i is a one-pixel white frame i pixels inside the rotation frame. Together the rings
    // fill the band between that frame and the picture without covering either.
    for (int i = 0; i < ring; ++i)
        layer.FrameRect({i + frame, i + frame, width - frame - i, height - frame - i}, 0xFFFFFFFF);
    layer.Mode = DrawMode::Blend;
    pictureRect = LayerPictureRect(pictureRect, border);
    return layer;
}

}  // namespace ss
