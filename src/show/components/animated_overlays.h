#pragma once
// The animated overlays: the analog clock and the month calendar on monitor 0, with the data
// provider through which they read the package and agree on their places. Hooks: OnFrame draws
// a monitor's overlays over every frame it shows (transition frames included); OnItemChanged
// tells them the show moved on (a random place is drawn anew); NextFrameAt wakes the frame loop
// when one of them changes (the clock at each whole second, the calendar at midnight);
// OverlayBounds says where they stand.

#include "overlay/overlay_animation.h"
#include "package/saver_data_provider.h"
#include "show/show_component.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace ss {

struct ShowState;

class AnimatedOverlays final : public ShowComponent {
public:
    // Creates the clock and the calendar the package has and the settings do not hide.
    explicit AnimatedOverlays(ShowState& show);
    ~AnimatedOverlays() override;

    void OnFrame(Bitmap32& frame, int monitor, uint32_t now) override;
    void OnItemChanged() override;
    void OnClose() override;
    std::optional<uint32_t> NextFrameAt(int monitor, uint32_t now) const override;
    Rect OverlayBounds(int monitor) const override;

    const TOverlayAnimationLists& Lists() const { return lists_; }
    const TOverlayDataProvider& Provider() const { return provider_; }

private:
    ShowState& show_;
    TOverlayAnimationLists lists_;
    TSaverDataProvider provider_;
    std::vector<std::unique_ptr<TOverlayAnimation>> owned_;
    std::array<std::optional<uint32_t>, 5> lastPass_;  // per monitor, the show's clock
};

}  // namespace ss
