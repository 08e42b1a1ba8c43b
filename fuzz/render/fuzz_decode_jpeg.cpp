// Any bytes given to the JPEG decoder end in a picture within the pixel limit or a clear failure.

#include "render/decode/decode_limits.h"
#include "render/decode/picture_decoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Half the runs also exercise DCT scaling, with a target taken from the input.
    ss::DecodeOptions options;
    if (size > 2 && (data[size - 1] & 1)) {
        options.TargetWidth = data[size - 2] * 4;
        options.TargetHeight = data[size - 1] * 2;
    }
    const ss::DecodeResult result = ss::DecodePicture({data, size}, ".jpg", options);
    if (result && !ss::FitsPixelLimit(result->Picture.Width(), result->Picture.Height()))
        __builtin_trap();
    return 0;
}
