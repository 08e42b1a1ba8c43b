#pragma once
// The loader for pictures without a decoder of our own (TIFF, WebP, ICO, ...). The platform
// registers one at start; without it such pictures fail to decode.

#include "render/decode/decode_result.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace ss {

class GenericPictureLoader {
public:
    virtual ~GenericPictureLoader() = default;
    // Gets ready for use on worker threads; called on the main thread before a worker may need
    // the loader (see PrepareWorkerDecoding).
    virtual void Prepare() {}
    // `extension` (with its dot) tells the format when the bytes do not.
    virtual DecodeResult Load(std::span<const uint8_t> bytes, std::string_view extension) = 0;
};

// Set once at start, before any picture is decoded; the loader must outlive all decoding.
void SetGenericPictureLoader(GenericPictureLoader* loader);
GenericPictureLoader* GetGenericPictureLoader();

}  // namespace ss
