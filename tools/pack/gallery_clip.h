#pragma once
// One effect's clip: the transition engine plays the effect on a virtual clock, and the clip
// samples what the screen shows every 1/fps seconds.
//
// Frame 0 is the old picture as it stood before the change; frame k is the screen k / fps seconds
// after the transition started; the last frame is the closing frame, the whole new picture.
// Composing and showing a frame take no time, as in the offline export, so every effect runs for
// its nominal duration. Everything runs on virtual time: the same effect, pictures, duration and
// fps always give the same frames.

#include "core/bitmap32.h"

#include <functional>
#include <string>

namespace ss {

struct ClipRequest {
    int Effect = 1;
    int Duration = 4000;  // ms
    int Fps = 20;
};

// Receives frame k, in order; returns false (with a reason in `error`) to stop the clip.
using ClipSink = std::function<bool(int k, const Bitmap32& frame, std::string& error)>;

// Returns the number of frames handed to `sink`. Throws std::runtime_error when the sink refuses
// a frame or the engine cannot play the effect.
int RenderEffectClip(const ClipRequest& request, const Bitmap32& oldPicture, const Bitmap32& newPicture,
                     const ClipSink& sink);

}  // namespace ss
