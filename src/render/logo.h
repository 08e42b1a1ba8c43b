#pragma once
// The show's logo: decoded once at start, placed into every composed frame and kept as a layer
// for the frame loop.

#include "core/bitmap32.h"
#include "render/bitmap_overlay.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace ss {

// The logo picture by its extension's decoder: a GIF keeps its transparent colour and a PNG its
// alpha; every other picture is opaque. Empty when the bytes do not decode. (LoadLogo)
Bitmap32 DecodeLogo(std::span<const uint8_t> bytes, std::string_view extension);

// Places the logo by its position code and offsets in the target, moves the layer there (it
// takes the logo's pixels on first use) and draws it. Nothing when there is no logo. (DrawLogo)
void DrawLogo(const Bitmap32& logo, int position, int dx, int dy, Bitmap32& target, TBitmapOverlay& layer);

}  // namespace ss
