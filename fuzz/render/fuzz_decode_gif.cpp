// Any bytes given to the GIF decoder end in a picture or a clear failure; what it reads stays within
// the memory budget, and every frame of it can be composed, forward and again after the loop restarts.

#include "render/decode/decode_gif_animation.h"
#include "render/decode/decode_limits.h"
#include "render/decode/picture_decoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ss::DecodeResult result = ss::DecodePicture({data, size}, ".gif");
    if (!result)
        return 0;
    const ss::GifAnimation& animation = *result->Animation;
    if (ss::GifMemoryNeed(animation) > ss::kMaxGifBytes)
        __builtin_trap();
    ss::GifAnimator animator(result->Animation);
    for (int i = 0; i < animation.FrameCount(); ++i) {
        const ss::Bitmap32& frame = animator.Compose(i);
        if (frame.Width() != result->Picture.Width() || frame.Height() != result->Picture.Height())
            __builtin_trap();
    }
    animator.Compose(0);
    return 0;
}
