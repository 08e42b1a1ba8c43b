#pragma once
// The background of a bare X session: a pixmap on the root window, named by the
// _XROOTPMAP_ID and ESETROOT_PMAP_ID properties that compositors and terminals read.
//
// The pixmap is made on a connection of its own that is then closed with its resources kept
// (RetainPermanent), so the picture outlives this program; the pixmap an earlier setter left that
// way is freed first.

#include "platform/desktop/desktop_background.h"

#include <string>

namespace ss {

class RootPixmapBackground final : public DesktopBackground {
public:
    explicit RootPixmapBackground(std::string display) : display_(std::move(display)) {}
    std::string Set(const std::filesystem::path& file, WallpaperPlacement placement) override;

private:
    std::string display_;
};

}  // namespace ss
