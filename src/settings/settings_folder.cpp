/*
 * Picks the per-user settings folder from the two environment variables, preferring an absolute
 * XDG_CONFIG_HOME over HOME and returning an empty path when neither is absolute.
 */
#include "settings/settings_folder.h"

#include <cstdlib>

namespace ss {
namespace {

bool IsAbsoluteFolder(const char* path)
{
    // An empty string makes an empty, non-absolute path and so is ignored like a relative one.
    return path != nullptr && std::filesystem::path(path).is_absolute();
}

}  // namespace

std::filesystem::path SettingsFolder(const char* xdgConfigHome, const char* home)
{
    if (IsAbsoluteFolder(xdgConfigHome))
        return std::filesystem::path(xdgConfigHome) / "screenshow";
    if (IsAbsoluteFolder(home))
        return std::filesystem::path(home) / ".config" / "screenshow";
    return {};
}

std::filesystem::path SettingsFolderFromEnvironment()
{
    return SettingsFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

}  // namespace ss
