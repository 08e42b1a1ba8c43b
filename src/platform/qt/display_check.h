#pragma once
// Whether Qt will find a display. Qt aborts the process when it finds none, so the program asks
// first and can say so plainly.

#include "core/geometry.h"

#include <optional>
#include <string>

namespace ss {

struct DisplayProbe {
    // Empty when a window system is reachable (or a Qt platform is chosen explicitly); otherwise
    // the reason, for the user.
    std::string MissingReason;
    // The X display's default screen. On a display of one monitor it is that monitor's frame.
    std::optional<Rect> DefaultScreen;
};

DisplayProbe ProbeDisplay();

}  // namespace ss
