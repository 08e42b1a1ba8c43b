#pragma once
// The static layers over the pictures: the package's logo and each item's caption label.
// Hooks: OnItemComposed draws them into the item's composed frame, so that its transition
// brings them in, and rebuilds the label's layer; DrawLayers draws both again over every frame
// that the picture's own frames (slide zoom, GIF) compose.

#include "core/bitmap32.h"
#include "render/bitmap_overlay.h"
#include "render/text_drawing.h"
#include "show/show_component.h"

namespace ss {

struct ItemRecord;
struct ShowState;

// The label settings of an item: Verdana when it names no font, 20 points when it gives no size
// (-1 or 0), its colours as drawn.
TextLabelStyle LabelStyleOf(const ItemRecord& item);

class OverlayLayers final : public ShowComponent {
public:
    // Decodes the package's logo, if it has one.
    explicit OverlayLayers(ShowState& show);

    void OnItemComposed(Bitmap32& frame, int item, int monitor) override;
    void DrawLayers(Bitmap32& frame, int monitor) override;

    const TBitmapOverlay& LogoLayer() const { return logoLayer_; }
    const TBitmapOverlay& LabelLayer() const { return labelLayer_; }

private:
    ShowState& show_;
    Bitmap32 logo_;
    TBitmapOverlay logoLayer_;
    TBitmapOverlay labelLayer_;
};

}  // namespace ss
