#pragma once
// The slide zoom of a still picture while it is on screen (motion_loop.h has the geometry).
// Hooks: OnPictureShown sets the motion up, DrawPicture draws each frame of it, NextFrameAt
// asks for every refresh until the display time is over, OnPictureLeaving ends it.

#include "show/motion_loop.h"
#include "show/show_component.h"

namespace ss {

struct ShowState;

class Motion final : public ShowComponent {
public:
    explicit Motion(ShowState& show);

    void OnPictureShown(const ShownPicture& picture, uint32_t now) override;
    bool DrawPicture(Bitmap32& frame, uint32_t now, bool finishing) override;
    void OnPictureLeaving() override;
    std::optional<uint32_t> NextFrameAt(int monitor, uint32_t now) const override;

    const MotionState& State() const { return motion_; }

private:
    ShowState& show_;
    MotionFlags flags_;
    MotionState motion_;
    bool active_ = false;
    bool moving_ = false;
};

}  // namespace ss
