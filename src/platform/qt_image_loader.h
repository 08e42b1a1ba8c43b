#pragma once
// The generic picture loader on Qt's image plugins (TIFF, WebP, ICO, TGA, ... as installed).

#include "render/decode/decode_generic.h"

namespace ss {

class QtImageLoader final : public GenericPictureLoader {
public:
    // The first frame of the picture, upright, as straight-alpha pixels.
    DecodeResult Load(std::span<const uint8_t> bytes, std::string_view extension) override;
};

} // namespace ss
