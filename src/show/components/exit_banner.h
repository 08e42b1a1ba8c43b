#pragma once
// The exit banner: the package's picture shown once in a small window after the show has ended;
// a click on it opens the package's banner link (web addresses only) and closes it. Hooks no
// moment of the show: the close sequence and the item timer's end path call it.

#include "core/geometry.h"
#include "show/services/banner_window.h"
#include "show/show_component.h"

#include <string_view>

namespace ss {

struct ShowState;

// The window centred on `screen` at the picture's size, the close glyph 21 x 21 near its top
// right corner (at 312, 8 in a window 342 wide).
BannerLayout LayOutBanner(const Rect& screen, int width, int height);

class ExitBanner final : public ShowComponent {
public:
    explicit ExitBanner(ShowState& show) : show_(show) {}

    // "DisplayExitBanner": returns once the window has closed, or at once when the banner was
    // already shown in this run, the package has none, the show plays inside another program's
    // window, or the picture cannot be read or is larger than the screen.
    void DisplayExitBanner();

private:
    ShowState& show_;
    bool created_ = false;
};

}  // namespace ss
