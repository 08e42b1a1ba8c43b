#pragma once
// The twenty per-user settings of a saver (saver_settings_table.h), stored under
// "\Software\Pavilux\<SaverTitle>". The package supplies every default; a stored value replaces it.

#include <string>
#include <string_view>

#include "package/package_header.h"
#include "settings/saver_settings_table.h"
#include "settings/settings_store.h"

namespace ss {

// The settings key of a saver; the own playlist and the media updates live in its sub-keys.
std::string SettingsKeyPath(std::string_view saverTitle);
inline constexpr std::string_view kPlayListSubKey = "\\PlayList";
inline constexpr std::string_view kUpdatesSubKey = "\\Updates";

// Replaces each default by the stored value where one exists and applies the table's rules; the
// key is never created. On entry headerCopy holds the package's header and effects its
// DefaultEffects; useCustomPlaylist defaults to on only when the package has no melodies.
// Afterwards at least one exit condition is on: with all of them off, "ExitESC" is taken as on.
// Throws SettingsError for a value of the wrong type or an unreadable key.
void LoadSettings(const SettingsStore& store, std::string_view saverTitle, PackageHeader& headerCopy,
                  std::string& effects, bool& useCustomPlaylist, bool packageHasMelodies);

// Writes all twenty values in one step, creating the key. Throws SettingsError.
void SaveSettings(SettingsStore& store, std::string_view saverTitle, const SettingsModel& settings);

// A presentation ends only on Esc or through its panel, whatever the settings say.
void ApplyPresentationOverride(PackageHeader& headerCopy);

}  // namespace ss
