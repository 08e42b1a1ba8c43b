#pragma once
// The desktop's wallpaper on a Linux desktop: the way to set it is chosen once, by
// $XDG_CURRENT_DESKTOP and the display server, when the program starts.

#include "platform/desktop/desktop_background.h"
#include "show/services/wallpaper.h"

#include <memory>

namespace ss {

class QtWallpaper final : public Wallpaper {
public:
    QtWallpaper();
    ~QtWallpaper() override;

    // $XDG_DATA_HOME/screenshow; empty when this desktop has no background we can set.
    std::filesystem::path WallpaperFolder() override;
    void DrawNotice(Bitmap32& frame, int x, int y, const std::string& text) override;
    std::string SetWallpaper(const std::filesystem::path& file, WallpaperPlacement placement) override;

private:
    ProcessRunner commands_;
    std::unique_ptr<DesktopBackground> background_;
};

}  // namespace ss
