/*
 * Opens a file settings store in the --settings-dir folder when one is given, else in the folder
 * the environment names.
 */
#include "app/user_settings.h"

#include "settings/file_settings_store.h"
#include "settings/settings_folder.h"

namespace ss {

std::unique_ptr<SettingsStore> OpenUserSettings(const LaunchOptions& options)
{
    if (!options.SettingsDir.empty())
        return std::make_unique<FileSettingsStore>(options.SettingsDir);
    return std::make_unique<FileSettingsStore>(SettingsFolderFromEnvironment());
}

}  // namespace ss
