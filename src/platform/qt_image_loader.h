#pragma once
// The generic picture loader on Qt's image plugins (TIFF, WebP, ICO, TGA, ... as installed).

#include "render/decode/decode_generic.h"

namespace ss {

class QtImageLoader final : public GenericPictureLoader {
public:
    // Loads Qt's image plugins on this thread, once: their first use must not fall on a worker
    // that ends before the program does (Qt keeps them for the program's life). Not done before
    // it is needed: loading them all takes a while, and most shows never use them.
    void Prepare() override;
    // The first frame of the picture, upright, as straight-alpha pixels.
    DecodeResult Load(std::span<const uint8_t> bytes, std::string_view extension) override;

private:
    bool prepared_ = false;
};

}  // namespace ss
