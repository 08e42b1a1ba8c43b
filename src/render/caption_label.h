#pragma once
// An item's caption label: drawn into the item's composed frame, and kept as a transparent layer
// of its own that the frame loop draws again over every frame of the picture.

#include "core/bitmap32.h"
#include "render/bitmap_overlay.h"
#include "render/text_drawing.h"
#include "render/text_engine.h"

#include <string>

namespace ss {

// Draws the label into the target and makes `layer` the label alone: its rectangle grown by 5
// on every side (cut to the target), transparent wherever the picture shows through. The layer
// comes from two renderings of the label, over black and over white (AlphaFromBlackWhite), so
// that antialiased edges and the shadow keep their partial coverage. (DrawLabel)
void DrawLabel(TextEngine& engine, std::string_view utf8, const TextLabelStyle& style, Bitmap32& target,
               TBitmapOverlay& layer);

}  // namespace ss
