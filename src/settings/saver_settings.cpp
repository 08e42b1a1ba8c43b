#include "settings/saver_settings.h"

namespace ss {
namespace {

void LoadInteger(const SettingsStore& store, std::string_view key, std::string_view name, int32_t& setting)
{
    if (std::optional<int32_t> value = ReadInteger(store, key, name))
        setting = *value;
}

// Yes/no values are stored as integers; anything but 0 is yes.
void LoadFlag(const SettingsStore& store, std::string_view key, std::string_view name, bool& setting)
{
    if (std::optional<int32_t> value = ReadInteger(store, key, name))
        setting = *value != 0;
}

void LoadString(const SettingsStore& store, std::string_view key, std::string_view name, std::string& setting)
{
    if (std::optional<std::string> value = ReadString(store, key, name))
        setting = std::move(*value);
}

void KeepOneExitCondition(PackageHeader& h)
{
    if (!h.ExitMouseMove && !h.ExitMouseButton && !h.ExitKeyboard && !h.ExitESC)
        h.ExitESC = true;
}

NamedValue Flag(std::string name, bool on)
{
    return NamedValue(std::move(name), int32_t(on ? 1 : 0));
}

} // namespace

std::string SettingsKeyPath(std::string_view saverTitle)
{
    return "\\Software\\Pavilux\\" + std::string(saverTitle);
}

void LoadSettings(const SettingsStore& store, std::string_view saverTitle, PackageHeader& h,
                  std::string& effects, bool& useCustomPlaylist, bool packageHasMelodies)
{
    useCustomPlaylist = !packageHasMelodies;
    const std::string key = SettingsKeyPath(saverTitle);
    if (store.KeyExists(key)) {
        LoadInteger(store, key, "Seconds", h.Seconds);
        LoadInteger(store, key, "Stretch", h.SizeMode);
        LoadInteger(store, key, "DisplayOrder", h.DisplayOrder);
        LoadFlag(store, key, "DesktopStart", h.DesktopStart);
        LoadFlag(store, key, "Loop", h.Loop);
        LoadFlag(store, key, "Mute", h.Mute);
        LoadFlag(store, key, "ShuffleMelody", h.ShuffleMelody);
        LoadString(store, key, "Effect", effects);
        LoadInteger(store, key, "EffectSpeed", h.EffectSpeed);
        LoadFlag(store, key, "PlayOneRandom", h.PlayOneRandom);
        LoadFlag(store, key, "ExitMouseMove", h.ExitMouseMove);
        LoadFlag(store, key, "ExitMouseButton", h.ExitMouseButton);
        LoadFlag(store, key, "ExitKeyboard", h.ExitKeyboard);
        LoadFlag(store, key, "ExitESC", h.ExitESC);
        LoadFlag(store, key, "UseCustomPlaylist", useCustomPlaylist);
        LoadFlag(store, key, "DisableTwoMonitors", h.DisableTwoMonitors);
        LoadFlag(store, key, "HideClock", h.HideClock);
        LoadFlag(store, key, "HideCalendar", h.HideCalendar);
        LoadFlag(store, key, "DisableRSS", h.DisableRSS);
        LoadFlag(store, key, "DisableAutoupdate", h.DisableAutoupdate);
    }
    KeepOneExitCondition(h);
}

void SaveSettings(SettingsStore& store, std::string_view saverTitle, const SaverSettings& s)
{
    store.WriteValues(SettingsKeyPath(saverTitle), {
        {"Seconds", s.Seconds},
        {"Stretch", s.Stretch},
        {"DisplayOrder", s.DisplayOrder},
        Flag("DesktopStart", s.DesktopStart),
        Flag("Loop", s.Loop),
        Flag("Mute", s.Mute),
        Flag("ShuffleMelody", s.ShuffleMelody),
        {"Effect", s.Effect},
        {"EffectSpeed", s.EffectSpeed},
        Flag("PlayOneRandom", s.PlayOneRandom),
        Flag("ExitMouseMove", s.ExitMouseMove),
        Flag("ExitMouseButton", s.ExitMouseButton),
        Flag("ExitKeyboard", s.ExitKeyboard),
        Flag("ExitESC", s.ExitESC),
        Flag("UseCustomPlaylist", s.UseCustomPlaylist),
        Flag("DisableTwoMonitors", s.DisableTwoMonitors),
        Flag("HideClock", s.HideClock),
        Flag("HideCalendar", s.HideCalendar),
        Flag("DisableRSS", s.DisableRSS),
        Flag("DisableAutoupdate", s.DisableAutoupdate),
    });
}

void ApplyPresentationOverride(PackageHeader& h)
{
    h.ExitMouseMove = false;
    h.ExitMouseButton = false;
    h.ExitKeyboard = false;
    h.ExitESC = true;
}

} // namespace ss
