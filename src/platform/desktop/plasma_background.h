#pragma once
// KDE Plasma's background: a desktop script evaluated by plasmashell over D-Bus (dbus-send),
// which gives every desktop the picture through the image wallpaper plugin. A Plasma that does
// not run, or refuses the script, answers with an error.

#include "platform/desktop/desktop_background.h"

#include <string>

namespace ss {

class PlasmaBackground final : public DesktopBackground {
public:
    explicit PlasmaBackground(CommandRunner& commands) : commands_(commands) {}
    std::string Set(const std::filesystem::path& file, WallpaperPlacement placement) override;

    // The script for `file`; the file's URI holds no quote or backslash, so it stays a plain
    // string literal whatever the path.
    static std::string Script(const std::filesystem::path& file, WallpaperPlacement placement);

private:
    CommandRunner& commands_;
};

}  // namespace ss
