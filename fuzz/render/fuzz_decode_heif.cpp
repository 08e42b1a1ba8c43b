// Any bytes given to the HEIF decoder (HEIC and AVIF) end in a picture or a clear failure.

#include "render/decode/picture_decoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ss::DecodePicture({data, size}, ".heic");
    return 0;
}
