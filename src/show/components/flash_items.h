#pragma once
// Flash movie items. No Flash runtime exists for this platform: the movie's panel is placed from
// the frame size the movie declares, as it would be for playing, and the item shows its
// background (with its layers) for its display time; then the show goes on. A display time of
// "until the movie ends" (-1, -2) is the show's display time, so that a show of Flash items
// changes items no faster than any other. Hook: StartMovie takes Flash items.

#include "show/show_component.h"

namespace ss {

struct ShowState;

class FlashItems final : public ShowComponent {
public:
    explicit FlashItems(ShowState& show) : show_(show) {}

    bool StartMovie(int item, int sizeMode, int monitor) override;

private:
    ShowState& show_;
};

}  // namespace ss
