// Any bytes given to the GIF decoder end in a picture or a clear failure, and every frame of
// what it reads can be composed.

#include "render/decode/decode_gif_animation.h"
#include "render/decode/picture_decoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ss::DecodeResult result = ss::DecodePicture({data, size}, ".gif");
    if (result) {
        ss::GifAnimator animator(result->Animation);
        for (int i = 0; i < result->Animation->FrameCount(); ++i)
            animator.Compose(i);
    }
    return 0;
}
