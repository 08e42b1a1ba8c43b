#pragma once
// The twenty per-user settings of a saver, stored under "\Software\Pavilux\<SaverTitle>".
// The package header supplies every default; a stored value replaces it. In memory the header copy
// is the settings model, except "Effect" (replaces the DefaultEffects string) and
// "UseCustomPlaylist" (kept by the caller, the panel's playlist buttons).

#include <cstdint>
#include <string>
#include <string_view>

#include "package/package_header.h"
#include "settings/settings_store.h"

namespace ss {

// What the configuration panel saves, named and ordered as the stored values.
struct SaverSettings {
    int32_t Seconds = 0;
    int32_t Stretch = 0;  // stretch.h
    int32_t DisplayOrder = 0;
    bool DesktopStart = false;
    bool Loop = false;
    bool Mute = false;
    bool ShuffleMelody = false;
    std::string Effect;  // one byte per effect number
    int32_t EffectSpeed = 0;
    bool PlayOneRandom = false;
    bool ExitMouseMove = false;
    bool ExitMouseButton = false;
    bool ExitKeyboard = false;
    bool ExitESC = false;
    bool UseCustomPlaylist = false;
    bool DisableTwoMonitors = false;
    bool HideClock = false;
    bool HideCalendar = false;
    bool DisableRSS = false;
    bool DisableAutoupdate = false;
};

// The settings key of a saver; the own playlist and the media updates live in its sub-keys.
std::string SettingsKeyPath(std::string_view saverTitle);
inline constexpr std::string_view kPlayListSubKey = "\\PlayList";
inline constexpr std::string_view kUpdatesSubKey = "\\Updates";

// Replaces each default in headerCopy and effects by the stored value where one exists; the key is
// never created. useCustomPlaylist defaults to on only when the package has no melodies.
// Afterwards at least one exit condition is on: with all four off, "ExitESC" is taken as on.
// Throws SettingsError for a value of the wrong type or an unreadable key.
void LoadSettings(const SettingsStore& store, std::string_view saverTitle, PackageHeader& headerCopy,
                  std::string& effects, bool& useCustomPlaylist, bool packageHasMelodies);

// Writes all twenty values in one step, creating the key. Throws SettingsError.
void SaveSettings(SettingsStore& store, std::string_view saverTitle, const SaverSettings& values);

// A presentation ends only on Esc or through its panel, whatever the settings say.
void ApplyPresentationOverride(PackageHeader& headerCopy);

} // namespace ss
