/*
 * Sets the XFCE background by running xfconf-query through the given command runner. One listing
 * of the xfce4-desktop channel gives the image properties it already holds, and the monitor names
 * add first-workspace properties the listing lacks. Each image property and its sibling
 * image-style property are written in turn. Every image property is then read back and compared
 * with the path, and a value that was not kept is reported. An empty string means success.
 */
#include "platform/desktop/xfconf_background.h"

#include <algorithm>
#include <sstream>

namespace ss {

namespace {

// The last part of each image property; its sibling style property is named by swapping this
// suffix for "image-style".
constexpr char kImageProperty[] = "last-image";
// xfdesktop's image styles.
constexpr char kCentred[] = "1";
constexpr char kStretched[] = "3";

// The size check comes first, so the start offset given to compare never wraps below zero.
bool EndsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Keeps the listed lines under /backdrop/ that end in /last-image, then adds each monitor's
// screen0 workspace0 property unless it was already listed. For example, monitor "HDMI-1" gives
// /backdrop/screen0/monitorHDMI-1/workspace0/last-image. Listed properties come first, then the
// new ones in monitor order.
std::vector<std::string> ImageProperties(const std::string& listing, const std::vector<std::string>& monitors)
{
    std::vector<std::string> properties;
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("/backdrop/") && EndsWith(line, std::string("/") + kImageProperty))
            properties.push_back(line);
    for (const std::string& name : monitors) {
        const std::string property = "/backdrop/screen0/monitor" + name + "/workspace0/" + kImageProperty;
        if (std::find(properties.begin(), properties.end(), property) == properties.end())
            properties.push_back(property);
    }
    return properties;
}

// The arguments that read `property`; the callers append -n -t -s to turn them into a write.
std::vector<std::string> Query(const std::string& property)
{
    return {"xfconf-query", "-c", "xfce4-desktop", "-p", property};
}

}  // namespace

std::string XfconfBackground::Set(const std::filesystem::path& file, WallpaperPlacement placement)
{
    const CommandResult listed = commands_.Run({"xfconf-query", "-c", "xfce4-desktop", "-l"});
    // Only -1 is treated as the tool not running; any other failing status is treated as an empty
    // listing, so the monitor names alone still give properties.
    if (listed.Status == -1)
        return "xfconf-query did not run";
    const std::vector<std::string> properties = ImageProperties(listed.Status == 0 ? listed.Output : "", monitorNames_);
    if (properties.empty())
        return "XFCE names no monitor to set";

    // Stretched maps to xfdesktop style 3, and every other placement maps to centred 1.
    const std::string style = placement == WallpaperPlacement::Stretched ? kStretched : kCentred;
    for (const std::string& image : properties) {
        // For example, ".../workspace0/last-image" becomes ".../workspace0/image-style".
        const std::string styleProperty =
            image.substr(0, image.size() - std::string(kImageProperty).size()) + "image-style";
        std::vector<std::string> setImage = Query(image), setStyle = Query(styleProperty);
        setImage.insert(setImage.end(), {"-n", "-t", "string", "-s", file.string()});
        setStyle.insert(setStyle.end(), {"-n", "-t", "int", "-s", style});
        // The first failure stops here, and monitors set before it stay changed.
        if (commands_.Run(setImage).Status != 0 || commands_.Run(setStyle).Status != 0)
            return "xfconf-query could not set " + image;
    }
    for (const std::string& image : properties) {
        std::string value = commands_.Run(Query(image)).Output;
        // xfconf-query prints the value with a trailing newline, which is stripped before
        // comparing it with the exact path string.
        if (!value.empty() && value.back() == '\n')
            value.pop_back();
        if (value != file.string())
            return "xfconf did not keep " + image;
    }
    return {};
}

}  // namespace ss
