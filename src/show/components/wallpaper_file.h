#pragma once
// The wallpaper file: the picture as a BMP file the desktops read, kept under one of two names.
//
// A desktop reloads its background when the setting that names the file changes; written again
// under the same name, several would keep showing the old picture. So each new wallpaper takes
// the name the desktop does not show now, and the other file goes once the desktop has the new
// one.

#include "core/bitmap32.h"

#include <filesystem>
#include <string>

namespace ss {

// A bottom-up 24-bit BMP of the picture, drawn over black where it is transparent.
std::string EncodeBmp24(const Bitmap32& picture);

// The name to write next in `folder`: the one that is missing, else the older of the two.
std::filesystem::path NextWallpaperFile(const std::filesystem::path& folder);
// The other name, the one `written` replaces.
std::filesystem::path OtherWallpaperFile(const std::filesystem::path& written);

}  // namespace ss
