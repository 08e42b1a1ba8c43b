#pragma once
// XFCE's background: the xfce4-desktop channel of xfconf, one picture per monitor and workspace,
// through xfconf-query. Every monitor the channel knows gets the picture, and so does the first
// workspace of every monitor connected now; each value is read back.

#include "platform/desktop/desktop_background.h"

#include <string>
#include <vector>

namespace ss {

class XfconfBackground final : public DesktopBackground {
public:
    XfconfBackground(CommandRunner& commands, std::vector<std::string> monitorNames)
        : commands_(commands),
          monitorNames_(std::move(monitorNames))
    {}
    std::string Set(const std::filesystem::path& file, WallpaperPlacement placement) override;

private:
    CommandRunner& commands_;
    std::vector<std::string> monitorNames_;
};

}  // namespace ss
