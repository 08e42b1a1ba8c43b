#pragma once
// The background in GSettings (GNOME, Budgie, Cinnamon, MATE), through the gsettings tool.
//
// Without a session bus, GSettings takes a write, reports success and loses it: every value is
// read back in a separate gsettings run, so a dropped one is caught and reported.

#include "platform/desktop/desktop_background.h"

#include <optional>
#include <string>
#include <vector>

namespace ss {

class GSettingsBackground final : public DesktopBackground {
public:
    struct Keys {
        std::string Schema;
        std::vector<std::string> PictureKeys;  // those the schema has get the picture
        bool Uri = true;                       // a file URI; else a plain path
    };
    static Keys Gnome();  // both the light and the dark picture
    static Keys Cinnamon();
    static Keys Mate();

    GSettingsBackground(CommandRunner& commands, Keys keys) : commands_(commands), keys_(std::move(keys)) {}
    std::string Set(const std::filesystem::path& file, WallpaperPlacement placement) override;

private:
    CommandRunner& commands_;
    Keys keys_;
};

// A string as GVariant text, the form `gsettings set` reads: in single quotes, with quotes,
// backslashes and control characters escaped.
std::string GVariantString(const std::string& text);
// The string `gsettings get` printed for a string key; none when the text is no quoted string.
std::optional<std::string> ParseGVariantString(const std::string& printed);

}  // namespace ss
