#pragma once
// The desktop's background setting, set the way the running desktop reads it: chosen by
// $XDG_CURRENT_DESKTOP. GNOME, Budgie, Cinnamon and MATE keep it in GSettings, XFCE in xfconf,
// KDE Plasma answers a script over D-Bus, and a bare X session shows the root window's
// background pixmap. A desktop without any of these has none: nothing changes.

#include "platform/desktop/command_runner.h"
#include "show/services/wallpaper.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ss {

class DesktopBackground {
public:
    virtual ~DesktopBackground() = default;
    // Empty when the desktop shows `file` now (as far as it can be read back); else why not.
    virtual std::string Set(const std::filesystem::path& file, WallpaperPlacement placement) = 0;
};

struct DesktopSession {
    std::string CurrentDesktop;             // $XDG_CURRENT_DESKTOP: names separated by ':'
    std::string X11Display;                 // the X server's display name; empty: not X11
    std::vector<std::string> MonitorNames;  // the outputs' names ("HDMI-1"), for XFCE
};

// None when this desktop offers no way to set its background.
std::unique_ptr<DesktopBackground> BackgroundForSession(const DesktopSession& session, CommandRunner& commands);

// "file://" and the path with every byte but letters, digits, "-._~/" as %XX.
std::string FileUri(const std::filesystem::path& path);

// The user's data folder for this program: $XDG_DATA_HOME/screenshow, else
// $HOME/.local/share/screenshow; relative or empty variables count as unset. Empty when neither
// names an absolute folder.
std::filesystem::path ProgramDataFolder(const char* xdgDataHome, const char* home);

}  // namespace ss
