#pragma once
// The desktop's background picture, which the F2 key sets from the picture on screen.
//
// The show writes the picture file into WallpaperFolder() itself; the platform then points the
// desktop at it. Where no desktop background can be set, WallpaperFolder() is empty and the key
// does nothing.

#include "core/bitmap32.h"

#include <filesystem>
#include <string>

namespace ss {

// How the desktop lays the picture out: the two ways the show asks for.
enum class WallpaperPlacement { Centred, Stretched };

class Wallpaper {
public:
    virtual ~Wallpaper() = default;
    virtual std::filesystem::path WallpaperFolder() = 0;
    // `text` at (x, y) of `frame` (its top-left corner), dark on a light box, in the platform's
    // plain font.
    virtual void DrawNotice(Bitmap32& frame, int x, int y, const std::string& text) = 0;
    // Makes `file` the desktop's background. Empty when done; otherwise why not, and the desktop
    // keeps the background it had.
    virtual std::string SetWallpaper(const std::filesystem::path& file, WallpaperPlacement placement) = 0;
};

}  // namespace ss
