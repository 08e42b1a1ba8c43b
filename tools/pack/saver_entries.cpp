/*
 * Builds the texts that register a show with screen-saver daemons. DisplayTitle first flattens the
 * title, then each target gets its own escaping. ThemeEntry quotes the path as an Exec argument
 * and then escapes the whole Exec value as a desktop-entry string, so the second step doubles each
 * backslash added by the first. XScreensaverProgram single-quotes the path for /bin/sh and
 * rewrites quotes and backslashes in the label.
 */
#include "saver_entries.h"

#include <stdexcept>

namespace ss {
namespace {

constexpr size_t kMaxSlug = 48;

// A string value of a desktop entry: its only escape that can occur here is the backslash.
std::string EntryValue(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

// One argument of an Exec line: in double quotes, with the characters the quoting reserves
// escaped; '%' doubled, as Exec asks of every literal one.
std::string ExecArgument(std::string_view arg)
{
    std::string out = "\"";
    for (char c : arg) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            out += '\\';
        if (c == '%')
            out += '%';
        out += c;
    }
    return out + "\"";
}

// Single quotes for /bin/sh: an embedded quote closes the string, adds an escaped quote and
// reopens it, so it's becomes 'it'\''s'.
std::string ShellQuoted(std::string_view arg)
{
    std::string out = "'";
    for (char c : arg) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

}  // namespace

std::string DisplayTitle(std::string_view packageTitle)
{
    std::string out;
    for (char c : packageTitle) {
        // Control characters, DEL and space all count as space. Bytes of 0x80 and above pass
        // through, so UTF-8 sequences stay whole.
        const bool space = static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == ' ';
        if (space) {
            // A space is only added after a non-space, which drops leading spaces and collapses
            // runs; trailing ones are removed below.
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::string SaverSlug(std::string_view title)
{
    std::string slug;
    for (char c : title) {
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
            slug += c;
        else if (u >= 'A' && u <= 'Z')
            slug += char(u - 'A' + 'a');
        else if (!slug.empty() && slug.back() != '-')
            slug += '-';
        // Checked after each character, so the slug stops at 48; the trailing-dash trim may leave
        // it shorter.
        if (slug.size() >= kMaxSlug)
            break;
    }
    while (!slug.empty() && slug.back() == '-')
        slug.pop_back();
    return slug.empty() ? "show" : slug;
}

std::string ThemeEntry(const std::string& title, const std::filesystem::path& show)
{
    const std::string name = title.empty() ? std::string("Screenshow") : title;
    // Example: a path holding a"b becomes "a\"b" as an argument and "a\\"b" once the Exec value is
    // escaped.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           EntryValue(DisplayTitle(name)) +
           "\n"
           "Comment=A Screenshow slide show\n"
           "Exec=" +
           EntryValue("screenshow --package " + ExecArgument(show.string())) +
           "\n"
           "TryExec=screenshow\n"
           "StartupNotify=false\n"
           "Terminal=false\n"
           "Categories=Screensaver;\n"
           "OnlyShowIn=MATE;XFCE;\n";
}

std::string XScreensaverProgram(const std::string& title, const std::filesystem::path& show)
{
    const std::string path = show.string();
    // These characters would break the list entry around the shell command, so no quoting of the
    // argument can carry them.
    if (path.find_first_of("\"\\\n\r") != std::string::npos)
        throw std::runtime_error(path + ": xscreensaver's programs list cannot hold this path");
    // The label ends at the next double quote, and a backslash would start an escape.
    std::string label;
    for (char c : DisplayTitle(title.empty() ? std::string("Screenshow") : title))
        label += c == '"' ? '\'' : c == '\\' ? '/' : c;
    return "\"" + label + "\" screenshow -root --package " + ShellQuoted(path);
}

}  // namespace ss
