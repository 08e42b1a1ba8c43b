/*
 * Plays a decoded GIF by the clock: Load starts at frame 0 stamped with now, AdvanceGifFrame moves
 * the index and its tick forward, NextGifFrameDue tells the caller when to advance again, and
 * ComposeGifFrame renders the current index into FrameBitmap. Stop releases everything.
 */
#include "show/gif_playback.h"

#include "render/treatments_key_out.h"

namespace ss {

void GifPlayback::Load(std::shared_ptr<const GifAnimation> animation, uint32_t now)
{
    GifImage = std::move(animation);
    Animator = std::make_unique<GifAnimator>(GifImage);
    GifFrameIndex = 0;
    GifFrameTick = now;
}

void GifPlayback::Stop()
{
    Animator.reset();
    GifImage.reset();
    FrameBitmap = Bitmap32();
}

const Bitmap32& ComposeGifFrame(GifPlayback& gif, int32_t backgroundColour1)
{
    // Needs a loaded Animator, so callers check Active first.
    gif.FrameBitmap.Assign(gif.Animator->Compose(gif.GifFrameIndex));
    KeyOutTransparent(gif.FrameBitmap, backgroundColour1);
    gif.FrameBitmap.Mode = DrawMode::Blend;
    gif.FrameBitmap.Filter = StretchFilter::Linear;
    return gif.FrameBitmap;
}

void AdvanceGifFrame(GifPlayback& gif, uint32_t now)
{
    const int count = gif.GifImage->FrameCount();
    // Far behind (the machine stalled): resume from now instead of racing through the frames.
    constexpr uint32_t kMaxCatchUpMs = 1000;
    // After a stall of over a second, the tick is set so only the current frame's delay has run
    // out: delay 100, 5000 ms late, tick becomes now-100 and one frame is passed.
    if (now - gif.GifFrameTick > kMaxCatchUpMs &&
        gif.GifImage->Frames[size_t(gif.GifFrameIndex)].DelayMs < int(kMaxCatchUpMs))
        gif.GifFrameTick = now - uint32_t(gif.GifImage->Frames[size_t(gif.GifFrameIndex)].DelayMs);

    // Bounded by the frame count, so one call goes at most once around the animation.
    for (int passed = 0; passed < count; ++passed) {
        const int delay = gif.GifImage->Frames[size_t(gif.GifFrameIndex)].DelayMs;
        if (int32_t(now - gif.GifFrameTick) < delay)
            break;
        // A GIF that does not loop stays on its last frame, its tick reset to now.
        if (gif.GifFrameIndex == count - 1 && !gif.GifImage->Loops) {
            gif.GifFrameTick = now;
            break;
        }
        gif.GifFrameIndex = gif.GifFrameIndex + 1 == count ? 0 : gif.GifFrameIndex + 1;
        // The tick moves by the delay, not to now, so late ticks do not stretch later frames.
        gif.GifFrameTick = delay == 0 ? now : gif.GifFrameTick + uint32_t(delay);
        if (delay == 0)
            break;
    }
}

std::optional<uint32_t> NextGifFrameDue(const GifPlayback& gif, uint32_t now)
{
    const int count = gif.GifImage->FrameCount();
    if (gif.GifFrameIndex == count - 1 && !gif.GifImage->Loops)
        return std::nullopt;
    const int delay = gif.GifImage->Frames[size_t(gif.GifFrameIndex)].DelayMs;
    if (delay == 0)
        return now;
    return gif.GifFrameTick + uint32_t(delay);
}

}  // namespace ss
