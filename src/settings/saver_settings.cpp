/*
 * Loads and saves the saver's settings by walking kSaverSettings, whose entries give each
 * setting's name, type and place in a SettingsModel pointing into the caller's header copy,
 * effects string and playlist flag. Loading applies defaults, then stored values, then value
 * rules, and finally keeps at least one exit condition on.
 */
#include "settings/saver_settings.h"

#include <algorithm>
#include <vector>

namespace ss {
namespace {

// A missing value leaves the model's current value, the default or whatever was set before, in
// place. Any non-zero integer reads as yes.
void LoadStoredValue(const SettingsStore& store, std::string_view key, const SaverSetting& setting,
                     const SettingsModel& model)
{
    if (setting.type == SettingType::String) {
        if (std::optional<std::string> value = ReadString(store, key, setting.name))
            StringOf(setting, model) = std::move(*value);
    } else if (std::optional<int32_t> value = ReadInteger(store, key, setting.name)) {
        if (setting.type == SettingType::YesNo)
            YesNoOf(setting, model) = *value != 0;
        else
            IntegerOf(setting, model) = *value;
    }
}

SettingsValue StoredValue(const SaverSetting& setting, const SettingsModel& model)
{
    if (setting.type == SettingType::String)
        return StringOf(setting, model);
    // YesNo settings are stored as the integers 1 and 0.
    if (setting.type == SettingType::YesNo)
        return int32_t(YesNoOf(setting, model) ? 1 : 0);
    return IntegerOf(setting, model);
}

void ApplyValueRule(const SaverSetting& setting, const SettingsModel& model)
{
    // E.g. a stored 0 or a negative value becomes 1.
    if (setting.rule == ValueRule::AtLeastOne)
        IntegerOf(setting, model) = std::max(IntegerOf(setting, model), int32_t(1));
}

// With every exit condition off nothing could end the saver.
void KeepOneExitCondition(const SettingsModel& model)
{
    const bool anyOn = std::ranges::any_of(kSaverSettings, [&](const SaverSetting& setting) {
        return setting.exit != ExitRole::NotExit && YesNoOf(setting, model);
    });
    // Only when every exit condition is off are the Fallback conditions switched on; other exit
    // conditions stay off.
    if (anyOn)
        return;
    for (const SaverSetting& setting : kSaverSettings)
        if (setting.exit == ExitRole::Fallback)
            YesNoOf(setting, model) = true;
}

}  // namespace

std::string SettingsKeyPath(std::string_view saverTitle)
{
    return "\\Software\\Pavilux\\" + std::string(saverTitle);
}

void LoadSettings(const SettingsStore& store, std::string_view saverTitle, PackageHeader& headerCopy,
                  std::string& effects, bool& useCustomPlaylist, bool packageHasMelodies)
{
    const SettingsModel model{&headerCopy, &effects, &useCustomPlaylist};
    const std::string key = SettingsKeyPath(saverTitle);
    const bool stored = store.KeyExists(key);
    // For each setting: the melody-dependent default, then any stored value over it, then the
    // rule, so the rule covers stored values too.
    for (const SaverSetting& setting : kSaverSettings) {
        if (setting.byDefault == SettingDefault::OnWithoutMelodies)
            YesNoOf(setting, model) = !packageHasMelodies;
        if (stored)
            LoadStoredValue(store, key, setting, model);
        ApplyValueRule(setting, model);
    }
    KeepOneExitCondition(model);
}

void SaveSettings(SettingsStore& store, std::string_view saverTitle, const SettingsModel& settings)
{
    std::vector<NamedValue> values;
    for (const SaverSetting& setting : kSaverSettings)
        values.emplace_back(std::string(setting.name), StoredValue(setting, settings));
    // One WriteValues call writes every setting together, creating the key when needed.
    store.WriteValues(SettingsKeyPath(saverTitle), values);
}

// Forces the exit conditions whatever the stored settings say: each Fallback condition on and
// every other exit condition off.
void ApplyPresentationOverride(PackageHeader& headerCopy)
{
    // Every exit condition is a header field (checked with the table).
    for (const SaverSetting& setting : kSaverSettings)
        if (setting.exit != ExitRole::NotExit)
            headerCopy.*std::get<bool PackageHeader::*>(setting.home) = setting.exit == ExitRole::Fallback;
}

}  // namespace ss
