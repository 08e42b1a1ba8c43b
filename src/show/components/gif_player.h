#pragma once
// Plays an animated GIF item in the place its first frame was fitted to (gif_playback.h has the
// frame stepping). Hooks: OnPictureLoaded starts the animation's clock when the item is loaded,
// so the transition brings in frame 0; DrawPicture draws the frame due now over the
// background; NextFrameAt asks for a frame when the next one is due; OnPictureLeaving and
// OnClose release the frames.

#include "show/gif_playback.h"
#include "show/show_component.h"

namespace ss {

struct ShowState;

class GifPlayer final : public ShowComponent {
public:
    explicit GifPlayer(ShowState& show) : show_(show) {}

    void OnPictureLoaded(const ShownPicture& picture, uint32_t now) override;
    bool DrawPicture(Bitmap32& frame, uint32_t now, bool finishing) override;
    void OnPictureLeaving() override { gif_.Stop(); }
    void OnClose() override { gif_.Stop(); }
    std::optional<uint32_t> NextFrameAt(int monitor, uint32_t now) const override;

    bool Playing() const { return gif_.Active(); }

private:
    ShowState& show_;
    GifPlayback gif_;
};

}  // namespace ss
