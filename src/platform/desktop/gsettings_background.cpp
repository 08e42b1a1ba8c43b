/*
 * Sets the wallpaper through the gsettings tool. It lists the schema's keys, writes the picture to
 * whichever of its picture keys exist plus the placement, then reads every value back in a new run
 * and compares. Values go out as GVariant text and come back through a parser of that text. Each
 * failure returns a message rather than throwing.
 */
#include "platform/desktop/gsettings_background.h"

#include <algorithm>
#include <sstream>

namespace ss {

namespace {

constexpr char kOptionsKey[] = "picture-options";

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // Empty lines are skipped, so the output's trailing newline adds no empty key name.
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

void AppendUtf8(std::string& out, uint32_t c)
{
    // Handles code points up to 0xFFFF, which covers all that four hex digits can give: 0xE9 gives
    // the bytes C3 A9.
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

GSettingsBackground::Keys GSettingsBackground::Gnome()
{
    return {"org.gnome.desktop.background", {"picture-uri", "picture-uri-dark"}, true};
}

GSettingsBackground::Keys GSettingsBackground::Cinnamon()
{
    return {"org.cinnamon.desktop.background", {"picture-uri"}, true};
}

GSettingsBackground::Keys GSettingsBackground::Mate()
{
    return {"org.mate.background", {"picture-filename"}, false};
}

std::string GVariantString(const std::string& text)
{
    static const char hex[] = "0123456789abcdef";
    std::string out = "'";
    for (const unsigned char c : text) {
        if (c == '\'' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out + "'";
}

std::optional<std::string> ParseGVariantString(const std::string& printed)
{
    std::string text = printed;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    if (text.size() < 2 || (text.front() != '\'' && text.front() != '"') || text.back() != text.front())
        return std::nullopt;
    std::string out;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash just before the closing quote escapes nothing, so the text is rejected.
        if (++i + 1 >= text.size())
            return std::nullopt;
        switch (text[i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'u':
            if (i + 5 > text.size() - 1)
                return std::nullopt;
            try {
                AppendUtf8(out, uint32_t(std::stoul(text.substr(i + 1, 4), nullptr, 16)));
            } catch (const std::exception&) {
                return std::nullopt;
            }
            i += 4;
            break;
        // Any other escaped character, a quote or backslash among them, stands for itself.
        default: out += text[i];
        }
    }
    return out;
}

std::string GSettingsBackground::Set(const std::filesystem::path& file, WallpaperPlacement placement)
{
    const CommandResult listed = commands_.Run({"gsettings", "list-keys", keys_.Schema});
    // -1 means the tool did not start or timed out; any other nonzero status is taken as a missing
    // schema.
    if (listed.Status == -1)
        return "gsettings did not run";
    if (listed.Status != 0)
        return "this desktop has no " + keys_.Schema + " settings";
    const std::vector<std::string> known = Lines(listed.Output);

    const std::string picture = keys_.Uri ? FileUri(file) : file.string();
    std::vector<std::pair<std::string, std::string>> values;
    for (const std::string& key : keys_.PictureKeys)
        if (std::find(known.begin(), known.end(), key) != known.end())
            values.emplace_back(key, picture);
    if (values.empty())
        return keys_.Schema + " has no picture key";
    values.emplace_back(kOptionsKey, placement == WallpaperPlacement::Stretched ? "stretched" : "centered");

    for (const auto& [key, value] : values)
        if (commands_.Run({"gsettings", "set", keys_.Schema, key, GVariantString(value)}).Status != 0)
            return "gsettings could not set " + keys_.Schema + " " + key;
    // Values are compared after unquoting, so the printed 'stretched' matches stretched; the first
    // mismatch names its key.
    for (const auto& [key, value] : values) {
        const CommandResult read = commands_.Run({"gsettings", "get", keys_.Schema, key});
        if (read.Status != 0 || ParseGVariantString(read.Output) != value)
            return "the desktop did not keep " + keys_.Schema + " " + key + " (no session bus?)";
    }
    return {};
}

}  // namespace ss
