#include "render/caption_label.h"

#include "render/black_white_alpha.h"

namespace ss {

void DrawLabel(TextEngine& engine, std::string_view utf8, const TextLabelStyle& style, Bitmap32& target,
               TBitmapOverlay& layer)
{
    const Rect drawn = DrawText32(engine, target, utf8, style);
    const Rect grown{drawn.Left - 5, drawn.Top - 5, drawn.Right + 5, drawn.Bottom + 5};
    // Nothing outside the frame is ever seen: a huge label costs no more than the frame.
    const Rect bounds = Intersect(grown, target.BoundsRect());
    layer.SetBounds(bounds);
    if (bounds.IsEmpty())
        return;

    // The same label at the same place within the layer, with the layer's own top-left as origin.
    TextLabelStyle local = style;
    local.Position = 0;
    local.Dx = 5 + grown.Left - bounds.Left;
    local.Dy = 5 + grown.Top - bounds.Top;
    Bitmap32 onBlack(bounds.Width(), bounds.Height()), onWhite(bounds.Width(), bounds.Height());
    onBlack.Clear(0xFF000000);
    onWhite.Clear(0xFFFFFFFF);
    DrawText32(engine, onBlack, utf8, local);
    DrawText32(engine, onWhite, utf8, local);
    AlphaFromBlackWhite(layer.Bitmap, onBlack, onWhite);
}

}  // namespace ss
