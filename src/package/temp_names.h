#pragma once
// Fixed names of the temporary files, all directly in TempFolder(). Extracting a name again
// overwrites the earlier file.

#include <string>
#include <string_view>

namespace ss {

constexpr std::string_view kItemTempName = "SSIMG";          // + extension: item being loaded
constexpr std::string_view kNextItemTempName = "SSIMG2";     // + extension: next clip, while one plays as SSIMG
constexpr std::string_view kPreviewTempName = "SSIMG.BMP";   // preview picture
constexpr std::string_view kBannerTempName = "SSIMGkk.BMP";  // configuration banner
constexpr std::string_view kExitBannerTempName = "SSEB";     // + extension
constexpr std::string_view kMelodyTempName = "SSSND";        // + extension: current built-in melody
constexpr std::string_view kItemSoundTempName = "SSSnd";     // + extension: current item sound
constexpr std::string_view kWallpaperTempName = "SSWIMG";    // + extension

// Extensions come from the package, which is outside input: only a leading dot, letters and digits
// are kept, so an extension like "/../x" cannot lead out of the folder.
std::string SafeExtension(std::string_view extension);

// TempFolder() + name + SafeExtension(extension).
std::string TempFilePath(std::string_view name, std::string_view extension = {});

}  // namespace ss
