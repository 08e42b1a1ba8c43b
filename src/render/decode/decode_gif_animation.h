#pragma once
// A decoded GIF: its frames as stored (indices into a colour map) and the composer that turns
// them into full pictures of the logical screen, frame by frame, by their disposal methods.
// Frames are composed on demand rather than all at once: a long animation at screen size would
// otherwise need hundreds of megabytes.

#include "core/bitmap32.h"
#include "core/geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ss {

// What happens to a frame's area before the next frame is drawn.
enum class GifDisposal : uint8_t {
    Keep,        // 0 (unspecified) and 1: the frame stays
    Background,  // 2: the area becomes transparent
    Previous,    // 3: the area gets back what it showed before the frame
};

struct GifFrame {
    Rect Bounds;                                         // on the logical screen, already clipped to it
    std::vector<uint8_t> Indices;                        // Bounds.Width() x Bounds.Height(), rows from the top
    std::shared_ptr<const std::vector<Color32>> Colors;  // opaque 0xFFRRGGBB; may be empty
    int TransparentIndex = -1;                           // -1: none
    GifDisposal Disposal = GifDisposal::Keep;
    int DelayMs = 0;  // the file's hundredths of a second x 10
};

struct GifAnimation {
    int Width = 0;  // logical screen
    int Height = 0;
    std::vector<GifFrame> Frames;
    bool Loops = false;  // a NETSCAPE2.0 (or ANIMEXTS1.0) looping extension is present

    int FrameCount() const { return int(Frames.size()); }
    // Some frame has a transparent colour.
    bool IsTransparent() const;
    // The colour (0xFFRRGGBB) of the frame's transparent index, absent when it has none.
    std::optional<Color32> TransparentColor(int frame) const;
};

// The logical screen after frame 0 alone has been drawn, the picture a GIF shows before it plays.
Bitmap32 ComposeFirstFrame(const GifAnimation& animation);

// The bytes a decoded animation holds, counted from its frames' places alone (Indices may be
// empty): the frames as stored, the composed first frame and, when there is more than one frame, what
// a GifAnimator allocates to play them (its canvas and the area it saves for GifDisposal::Previous).
uint64_t GifMemoryNeed(const GifAnimation& animation);

// Produces the full picture of any frame. Stepping forward costs one frame's area; going back
// (the loop restarting) composes again from frame 0.
class GifAnimator {
public:
    explicit GifAnimator(std::shared_ptr<const GifAnimation> animation);

    // The logical screen after frames 0..index have been drawn; pixels no frame covers are
    // transparent (0x00000000). The reference stays valid until the next call.
    const Bitmap32& Compose(int index);

private:
    void Restart();
    void DisposeCurrent();

    std::shared_ptr<const GifAnimation> animation_;
    Bitmap32 canvas_;
    Bitmap32 saved_;    // the area under the current frame, for GifDisposal::Previous
    int current_ = -1;  // frame shown on canvas_
};

}  // namespace ss
