/*
 * Installs one show file as a screen saver of its own. It reads the package to find a title,
 * derives a saver name from that title, and copies the show and a desktop theme entry into a data
 * folder. The folder is chosen by --user, by --prefix, or by the tool's own location. Each copy
 * goes through a partial file or WriteFileAtomically, so each target appears whole or not at all.
 * A per-user install also rewrites ~/.xscreensaver through AddProgram, while an install for all
 * users only prints the programs line that each user would add.
 */
#include "commands.h"

#include "command_line.h"
#include "core/codepage1252.h"
#include "package/package.h"
#include "saver_entries.h"
#include "settings/atomic_file.h"
#include "xscreensaver_programs.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace ss {
namespace {

namespace fs = std::filesystem;

// The system-wide xscreensaver programs list; its lines are passed to AddProgram when a user's
// ~/.xscreensaver is rewritten.
constexpr char kSystemPrograms[] = "/etc/X11/app-defaults/XScreenSaver";

std::string ReadText(const fs::path& path)
{
    // A missing or unreadable file yields an empty string, not an exception.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Where an installation for all users keeps its data: the share folder of this tool's own
// prefix (/usr/bin/screenshow-pack: /usr/share).
fs::path SystemDataFolder(const std::string& selfPath)
{
    std::error_code ec;
    // /proc/self/exe names the real binary even when the tool is started through a symlink or a
    // PATH lookup; argv[0] made absolute is used only when that read fails.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        self = fs::absolute(selfPath, ec);
    return self.parent_path().parent_path() / "share";
}

fs::path UserDataFolder()
{
    // XDG_DATA_HOME wins when it is an absolute path; when it is unset or relative, HOME is used
    // instead, so HOME=/home/a gives /home/a/.local/share.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && fs::path(data).is_absolute())
        return data;
    const char* home = std::getenv("HOME");
    if (home && fs::path(home).is_absolute())
        return fs::path(home) / ".local" / "share";
    throw std::runtime_error("neither XDG_DATA_HOME nor HOME names a folder to install into");
}

// A copy that appears whole or not at all.
void CopyAtomically(const fs::path& from, const fs::path& to)
{
    // The partial file sits beside the target, so the rename stays within one folder; a .partial
    // left over from an earlier run is overwritten.
    const fs::path partial = to.string() + ".partial";
    fs::copy_file(from, partial, fs::copy_options::overwrite_existing);
    // The mode is set to 0644 whatever the source's permissions, so the installed copy is readable
    // by every user.
    fs::permissions(partial,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    fs::rename(partial, to);
}

}  // namespace

void RunInstallSaver(const std::vector<std::string>& args, const std::string& selfPath)
{
    const CommandLine line = ParseCommandLine(args, {"--prefix"}, {"--user"});
    if (line.Operands.size() != 1)
        throw UsageError("install-saver takes one show file");
    const bool user = line.Has("--user");
    if (user && line.Has("--prefix"))
        throw UsageError("--prefix is for an installation for all users, not with --user");
    const fs::path file = line.Operands[0];
    Package package;
    // The package error is rethrown with the file name in front, so the one-line report says which
    // file failed.
    try {
        package = ReadPackage(file.string());
    } catch (const PackageError& e) {
        throw std::runtime_error(file.string() + ": not a readable package: " + e.what());
    }
    // The title is the package's SaverTitle text decoded from code page 1252; if that is empty,
    // the file's stem is used instead, so holiday.show gives holiday.
    std::string title = DisplayTitle(DecodeCp1252(package.Texts.SaverTitle));
    if (title.empty())
        title = DisplayTitle(file.stem().string());
    const std::string slug = SaverSlug(title);
    // A slug "beach" becomes "screenshow-beach", while a slug already starting with "screenshow"
    // is kept as it is; the same title therefore always maps to the same files, and installing it
    // again replaces them.
    const std::string name = slug.starts_with("screenshow") ? slug : "screenshow-" + slug;

    // --user picks the per-user folder, --prefix DIR picks DIR/share, and otherwise the share
    // folder beside the tool's own prefix is used.
    const fs::path data = user                   ? UserDataFolder()
                          : line.Has("--prefix") ? fs::path(line.Value("--prefix")) / "share"
                                                 : SystemDataFolder(selfPath);
    // The show path is made absolute because the theme entry and the xscreensaver line carry it
    // and are run from other folders.
    const fs::path show = fs::absolute(data / "screenshow" / "shows" / (name + ".show"));
    const fs::path theme = data / "applications" / "screensavers" / (name + ".desktop");
    const std::string program = XScreensaverProgram(title, show);

    // Both parent folders are created first, because the copy and the write fail when a parent is
    // missing.
    fs::create_directories(show.parent_path());
    fs::create_directories(theme.parent_path());
    CopyAtomically(file, show);
    WriteFileAtomically(theme, ThemeEntry(title, show));
    std::cout << "Installed \"" << title << "\": " << show.string() << "\n"
              << "  mate-screensaver, xfce4-screensaver: " << theme.string() << "\n";

    // An install for all users never touches a personal settings file; it only prints the line for
    // each user to add.
    if (!user) {
        std::cout << "  xscreensaver: each user adds it with \"screenshow-pack install-saver " << show.string()
                  << " --user\", or this line to the programs list in ~/.xscreensaver:\n    " << program << "\n";
        return;
    }
    const char* home = std::getenv("HOME");
    if (!home || !fs::path(home).is_absolute())
        throw std::runtime_error("HOME names no folder for ~/.xscreensaver");
    const fs::path settings = fs::path(home) / ".xscreensaver";
    // A missing ~/.xscreensaver starts from empty text; AddProgram also receives the program lines
    // of the system list.
    const std::string before = fs::exists(settings) ? ReadText(settings) : std::string();
    WriteFileAtomically(settings, AddProgram(before, program, show.string(), ProgramLines(ReadText(kSystemPrograms))));
    std::cout << "  xscreensaver: " << settings.string() << " lists it\n";
}

}  // namespace ss
