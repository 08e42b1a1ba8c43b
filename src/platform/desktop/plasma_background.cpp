/*
 * Sets the KDE Plasma wallpaper by building a desktop script that gives every desktop the image
 * plugin, the file's URI and a fill mode. The script is sent to plasmashell with dbus-send, and
 * only dbus-send's exit status is checked.
 */
#include "platform/desktop/plasma_background.h"

namespace ss {

namespace {

// The image plugin's fill modes (Qt Quick's Image.fillMode).
constexpr int kStretch = 0;
constexpr int kPad = 6;  // centred at its own size

}  // namespace

std::string PlasmaBackground::Script(const std::filesystem::path& file, WallpaperPlacement placement)
{
    const int fill = placement == WallpaperPlacement::Stretched ? kStretch : kPad;
    // The URI sits between double quotes without escaping; FileUri turns '"' into %22 and '\' into
    // %5C, so neither can end the literal early.
    return "var all = desktops();\n"
           "for (var i = 0; i < all.length; ++i) {\n"
           "    var d = all[i];\n"
           "    d.wallpaperPlugin = \"org.kde.image\";\n"
           "    d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
           "    d.writeConfig(\"Image\", \"" +
           FileUri(file) +
           "\");\n"
           "    d.writeConfig(\"FillMode\", " +
           std::to_string(fill) +
           ");\n"
           "}\n";
}

std::string PlasmaBackground::Set(const std::filesystem::path& file, WallpaperPlacement placement)
{
    const CommandResult r =
        commands_.Run({"dbus-send", "--session", "--print-reply", "--dest=org.kde.plasmashell", "/PlasmaShell",
                       "org.kde.PlasmaShell.evaluateScript", "string:" + Script(file, placement)});
    if (r.Status != 0)
        return "Plasma did not take the wallpaper script (is plasmashell running?)";
    return {};
}

}  // namespace ss
