#pragma once
// F2: the picture on screen becomes the desktop's wallpaper ("SetCurrentImageAsWallpaper").
// Hooks no moment of the show: the input filter calls it.

#include "show/show_component.h"

#include <string>

namespace ss {

struct ShowState;

inline constexpr char kWallpaperNotice[] = "Setting this picture as wallpaper";

class WallpaperSetter final : public ShowComponent {
public:
    explicit WallpaperSetter(ShowState& show) : show_(show) {}

    // Nothing happens unless a picture (not a movie) is on screen. A failure leaves the desktop
    // as it was, says why on stderr, and the show goes on.
    void SetCurrentImageAsWallpaper();

private:
    std::string ItemBytes() const;

    ShowState& show_;
};

}  // namespace ss
