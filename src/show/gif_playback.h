#pragma once
// An animated GIF item on screen: its frames played at their own delays in the place the picture
// was fitted to, over the monitor's background.

#include "core/bitmap32.h"
#include "render/decode/decode_gif_animation.h"

#include <cstdint>
#include <memory>
#include <optional>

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

// The picture of the current frame, to be blended over the background: whatever is transparent
// in it (transparent colour, areas no frame covers, areas cleared by a frame's disposal) takes
// background colour 1 (a Windows colour) with alpha 0, so that scaling blends towards the
// background.
const Bitmap32& ComposeGifFrame(GifPlayback& gif, int32_t backgroundColour1);

// Moves to the frame that is due at `now`: every frame whose delay has run out is passed, so the
// animation keeps its own pace whatever the tick rate; a frame of delay 0 lasts one tick. A
// looping GIF starts again after its last frame, any other stays on it.
void AdvanceGifFrame(GifPlayback& gif, uint32_t now);

// When the frame after the current one is due: `now` for a frame of delay 0, none once a GIF
// that does not loop shows its last frame.
std::optional<uint32_t> NextGifFrameDue(const GifPlayback& gif, uint32_t now);

}  // namespace ss
