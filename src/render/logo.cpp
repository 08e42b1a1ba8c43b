#include "render/logo.h"

#include "render/decode/picture_decoder.h"
#include "render/layer_position.h"

namespace ss {

Bitmap32 DecodeLogo(std::span<const uint8_t> bytes, std::string_view extension)
{
    DecodeResult decoded = DecodePicture(bytes, extension);
    if (!decoded)
        return {};
    Bitmap32 logo = std::move(decoded->Picture);
    // The GIF decoder gives the transparent colour's pixels (and what frame 0 leaves uncovered)
    // alpha 0, as it does for items; a GIF without a transparent colour is opaque like the rest.
    const PictureFormat format = FormatFromExtension(extension);
    const bool transparentGif =
        format == PictureFormat::Gif && decoded->Animation && decoded->Animation->IsTransparent();
    if (format != PictureFormat::Png && !transparentGif)
        logo.ForceAlpha(255);
    logo.Mode = DrawMode::Blend;
    return logo;
}

void DrawLogo(const Bitmap32& logo, int position, int dx, int dy, Bitmap32& target, TBitmapOverlay& layer)
{
    if (logo.Empty())
        return;
    const Point at = PlaceByCode(position, target.Width(), target.Height(), logo.Width(), logo.Height(), dx, dy);
    if (layer.Bitmap.Empty()) {
        layer.Bitmap.Assign(logo);
        layer.Bitmap.Mode = DrawMode::Blend;
    }
    layer.X = at.X;
    layer.Y = at.Y;
    layer.Draw(target);
}

}  // namespace ss
