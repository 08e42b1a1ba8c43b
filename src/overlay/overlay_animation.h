#pragma once
// Base of the animated overlays drawn over every frame (clock, calendar).

#include <array>
#include <cstdint>
#include <vector>

namespace ss {

class TOverlayAnimation {
public:
    virtual ~TOverlayAnimation() = default;

    // Show events; 0 = the show moved on to another item. The base ignores them.
    virtual void Notify(uint8_t event) { (void)event; }
};

// One monitor's overlays; entries may be null.
using TOverlayAnimations = std::vector<TOverlayAnimation*>;
// The main window's lists, one per monitor (the show uses at most five), index 0 the primary.
using TOverlayAnimationLists = std::array<TOverlayAnimations, 5>;

} // namespace ss
