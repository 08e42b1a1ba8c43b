#pragma once
// An animated GIF item on screen: its frames played at their own delays in the place the picture
// was fitted to, over the monitor's background.

#include "core/bitmap32.h"
#include "render/decode/decode_gif_animation.h"

#include <cstdint>
#include <memory>

namespace ss {

struct GifPlayback {
    std::shared_ptr<const GifAnimation> GifImage;
    std::unique_ptr<GifAnimator> Animator;
    int GifFrameIndex = 0;
    uint32_t GifFrameTick = 0;
    Bitmap32 FrameBitmap;

    // A GIF with frames is loaded and animating.
    bool Active() const { return Animator && GifImage && GifImage->FrameCount() > 0; }
    void Load(std::shared_ptr<const GifAnimation> animation, uint32_t now);
    void Stop();
};

// The picture of the current frame with its transparent colour keyed out to background colour 1
// (a Windows colour); blended when the GIF is transparent.
const Bitmap32& ComposeGifFrame(GifPlayback& gif, int32_t backgroundColour1);

// Moves to the frame that is due at `now`: every frame whose delay has run out is passed, so the
// animation keeps its own pace whatever the tick rate; a frame of delay 0 lasts one tick. A
// looping GIF starts again after its last frame, any other stays on it.
void AdvanceGifFrame(GifPlayback& gif, uint32_t now);

} // namespace ss
