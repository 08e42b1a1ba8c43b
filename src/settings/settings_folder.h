#pragma once
// The folder of the per-user settings: $XDG_CONFIG_HOME/screenshow, else $HOME/.config/screenshow.
// ("--settings-dir DIR" replaces it; the caller then passes DIR to the store directly.)

#include <filesystem>

namespace ss {

// Relative or empty variables are ignored, as the base directory convention asks. Empty when
// neither names an absolute folder: there is then no settings folder, and the show plays with
// its package's own values (FileSettingsStore takes an empty folder for none).
std::filesystem::path SettingsFolder(const char* xdgConfigHome, const char* home);
std::filesystem::path SettingsFolderFromEnvironment();

}  // namespace ss
