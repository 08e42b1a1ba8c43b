/*
 * Draws stored GIF frames, which are colour-map indices, onto pictures of the logical screen and
 * works out how much memory that takes. GifAnimator keeps one canvas and the index of the frame it
 * shows. Stepping forward disposes the shown frame and draws the next one. Asking for an earlier
 * frame composes again from frame 0.
 */
#include "render/decode/decode_gif_animation.h"

#include <algorithm>
#include <utility>

namespace ss {

namespace {

uint64_t Area(const Rect& r)
{
    // Widened to 64 bits before multiplying, so a large width times height cannot overflow int.
    return uint64_t(r.Width()) * uint64_t(r.Height());
}

void DrawFrame(Bitmap32& canvas, const GifFrame& frame)
{
    static const std::vector<Color32> kNoColors;
    const std::vector<Color32>& colors = frame.Colors ? *frame.Colors : kNoColors;
    const int width = frame.Bounds.Width();
    const uint8_t* index = frame.Indices.data();
    for (int y = frame.Bounds.Top; y < frame.Bounds.Bottom; ++y) {
        Color32* row = canvas.ScanLine(y) + frame.Bounds.Left;
        for (int x = 0; x < width; ++x, ++index) {
            // Indices past the colour map are treated like the transparent one: nothing drawn.
            if (*index != frame.TransparentIndex && *index < colors.size())
                row[x] = colors[*index];
        }
    }
}

}  // namespace

Bitmap32 ComposeFirstFrame(const GifAnimation& animation)
{
    Bitmap32 picture(animation.Width, animation.Height);
    if (!animation.Frames.empty())
        DrawFrame(picture, animation.Frames[0]);
    return picture;
}

uint64_t GifMemoryNeed(const GifAnimation& animation)
{
    // One 32-bit picture of the screen: a 1000 x 500 screen gives 4 * 500000 = 2,000,000 bytes.
    const uint64_t screen = 4 * Area({0, 0, animation.Width, animation.Height});
    uint64_t stored = 0;
    uint64_t saved = 0;
    for (const GifFrame& frame : animation.Frames) {
        stored += Area(frame.Bounds);
        if (frame.Disposal == GifDisposal::Previous)
            saved = std::max(saved, 4 * Area(frame.Bounds));
    }
    // A single frame needs no animator: ComposeFirstFrame alone shows it.
    const uint64_t animator = animation.FrameCount() > 1 ? screen + saved : 0;
    return stored + screen + animator;
}

bool GifAnimation::IsTransparent() const
{
    for (const GifFrame& frame : Frames)
        if (frame.TransparentIndex >= 0)
            return true;
    return false;
}

std::optional<Color32> GifAnimation::TransparentColor(int frame) const
{
    if (frame < 0 || frame >= FrameCount())
        return std::nullopt;
    const GifFrame& f = Frames[size_t(frame)];
    if (f.TransparentIndex < 0)
        return std::nullopt;
    if (f.Colors && size_t(f.TransparentIndex) < f.Colors->size())
        return (*f.Colors)[size_t(f.TransparentIndex)];
    // A transparent index with no entry in the colour map is reported as opaque black.
    return Argb(255, 0, 0, 0);
}

GifAnimator::GifAnimator(std::shared_ptr<const GifAnimation> animation) : animation_(std::move(animation))
{
    Restart();
}

void GifAnimator::Restart()
{
    canvas_.SetSize(animation_->Width, animation_->Height);
    current_ = -1;
}

const Bitmap32& GifAnimator::Compose(int index)
{
    if (index < 0 || index >= animation_->FrameCount())
        return canvas_;
    // Disposed frames cannot be undone, so going back composes again from frame 0.
    if (index < current_)
        Restart();
    while (current_ < index) {
        // current_ is -1 right after Restart, when no frame is on the canvas to dispose.
        if (current_ >= 0)
            DisposeCurrent();
        ++current_;
        const GifFrame& frame = animation_->Frames[size_t(current_)];
        if (frame.Disposal == GifDisposal::Previous) {
            // The area must be copied before DrawFrame overwrites it, or disposal would restore
            // the frame itself.
            saved_.SetSize(frame.Bounds.Width(), frame.Bounds.Height());
            canvas_.DrawTo(saved_, -frame.Bounds.Left, -frame.Bounds.Top);
        }
        DrawFrame(canvas_, frame);
    }
    return canvas_;
}

void GifAnimator::DisposeCurrent()
{
    const GifFrame& frame = animation_->Frames[size_t(current_)];
    switch (frame.Disposal) {
    case GifDisposal::Keep: break;
    case GifDisposal::Background: canvas_.FillRect(frame.Bounds, 0); break;
    case GifDisposal::Previous: saved_.DrawTo(canvas_, frame.Bounds.Left, frame.Bounds.Top); break;
    }
}

}  // namespace ss
