/*
 * Chooses the background setter from the names in $XDG_CURRENT_DESKTOP, falling back to the X root
 * window when a display is known. It also supplies a percent-encoded file URI and the path of the
 * per-user data folder.
 */
#include "platform/desktop/desktop_background.h"

#include "platform/desktop/gsettings_background.h"
#include "platform/desktop/plasma_background.h"
#include "platform/desktop/root_pixmap_background.h"
#include "platform/desktop/xfconf_background.h"

#include <algorithm>
#include <cctype>

namespace ss {

namespace {

std::vector<std::string> DesktopNames(const std::string& list)
{
    std::vector<std::string> names;
    size_t start = 0;
    // `<=` also visits the piece after a trailing ':', and empty pieces are dropped, so
    // "ubuntu::GNOME:" gives UBUNTU and GNOME and an empty list gives none.
    while (start <= list.size()) {
        const size_t end = std::min(list.find(':', start), list.size());
        std::string name = list.substr(start, end - start);
        for (char& c : name)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        if (!name.empty())
            names.push_back(name);
        start = end + 1;
    }
    return names;
}

}  // namespace

std::unique_ptr<DesktopBackground> BackgroundForSession(const DesktopSession& session, CommandRunner& commands)
{
    // The first name the desktop gives that we know decides ("ubuntu:GNOME", "Budgie:GNOME").
    for (const std::string& name : DesktopNames(session.CurrentDesktop)) {
        // Budgie, Unity and Pantheon share GNOME's schema and keys.
        if (name == "GNOME" || name == "BUDGIE" || name == "UNITY" || name == "PANTHEON")
            return std::make_unique<GSettingsBackground>(commands, GSettingsBackground::Gnome());
        if (name == "X-CINNAMON" || name == "CINNAMON")
            return std::make_unique<GSettingsBackground>(commands, GSettingsBackground::Cinnamon());
        if (name == "MATE")
            return std::make_unique<GSettingsBackground>(commands, GSettingsBackground::Mate());
        if (name == "XFCE")
            return std::make_unique<XfconfBackground>(commands, session.MonitorNames);
        if (name == "KDE")
            return std::make_unique<PlasmaBackground>(commands);
    }
    // Any other X session: a window manager alone, whose desktop is the root window.
    if (!session.X11Display.empty())
        return std::make_unique<RootPixmapBackground>(session.X11Display);
    return nullptr;
}

std::string FileUri(const std::filesystem::path& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const unsigned char c : path.string()) {
        // A space gives %20 and '#' gives %23: the high and low nibble of the byte 0x23, as hex
        // digits.
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            uri += char(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

std::filesystem::path ProgramDataFolder(const char* xdgDataHome, const char* home)
{
    // is_absolute is false for an empty path, so an empty variable falls through just like a
    // relative one.
    if (xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
        return std::filesystem::path(xdgDataHome) / "screenshow";
    if (home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".local" / "share" / "screenshow";
    return {};
}

}  // namespace ss
