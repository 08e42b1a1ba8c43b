#include "settings/saver_settings_table.h"

#include <algorithm>

namespace ss {
namespace {

using enum SettingType;
using enum SettingDefault;
using enum ValueRule;
using enum ExitRole;
using H = PackageHeader;
using M = SettingsModel;

} // namespace

constexpr std::array<SaverSetting, 20> kSaverSettings = {{
    // stored as           type     in memory               default            rule        exit
    {"Seconds",            Integer, &H::Seconds,            FromPackage,       AtLeastOne, NotExit},
    {"Stretch",            Integer, &H::SizeMode,           FromPackage,       AsRead,     NotExit},
    {"DisplayOrder",       Integer, &H::DisplayOrder,       FromPackage,       AsRead,     NotExit},
    {"DesktopStart",       YesNo,   &H::DesktopStart,       FromPackage,       AsRead,     NotExit},
    {"Loop",               YesNo,   &H::Loop,               FromPackage,       AsRead,     NotExit},
    {"Mute",               YesNo,   &H::Mute,               FromPackage,       AsRead,     NotExit},
    {"ShuffleMelody",      YesNo,   &H::ShuffleMelody,      FromPackage,       AsRead,     NotExit},
    {"Effect",             String,  &M::effects,            FromPackage,       AsRead,     NotExit},
    {"EffectSpeed",        Integer, &H::EffectSpeed,        FromPackage,       AsRead,     NotExit},
    {"PlayOneRandom",      YesNo,   &H::PlayOneRandom,      FromPackage,       AsRead,     NotExit},
    {"ExitMouseMove",      YesNo,   &H::ExitMouseMove,      FromPackage,       AsRead,     Condition},
    {"ExitMouseButton",    YesNo,   &H::ExitMouseButton,    FromPackage,       AsRead,     Condition},
    {"ExitKeyboard",       YesNo,   &H::ExitKeyboard,       FromPackage,       AsRead,     Condition},
    {"ExitESC",            YesNo,   &H::ExitESC,            FromPackage,       AsRead,     Fallback},
    {"UseCustomPlaylist",  YesNo,   &M::useCustomPlaylist,  OnWithoutMelodies, AsRead,     NotExit},
    {"DisableTwoMonitors", YesNo,   &H::DisableTwoMonitors, FromPackage,       AsRead,     NotExit},
    {"HideClock",          YesNo,   &H::HideClock,          FromPackage,       AsRead,     NotExit},
    {"HideCalendar",       YesNo,   &H::HideCalendar,       FromPackage,       AsRead,     NotExit},
    {"DisableRSS",         YesNo,   &H::DisableRSS,         FromPackage,       AsRead,     NotExit},
    {"DisableAutoupdate",  YesNo,   &H::DisableAutoupdate,  FromPackage,       AsRead,     NotExit},
}};

namespace {

// A row whose columns contradict each other is caught here, before any value is read.
constexpr bool ColumnsAgree(const SaverSetting& s)
{
    const bool headerYesNo = std::holds_alternative<bool H::*>(s.home);
    const bool fits = s.type == Integer ? std::holds_alternative<int32_t H::*>(s.home)
                      : s.type == YesNo ? headerYesNo || std::holds_alternative<bool* M::*>(s.home)
                                        : std::holds_alternative<std::string* M::*>(s.home);
    return fits && (s.byDefault == FromPackage || s.type == YesNo) && (s.rule == AsRead || s.type == Integer) &&
           (s.exit == NotExit || headerYesNo);
}
static_assert(std::ranges::all_of(kSaverSettings, ColumnsAgree));
static_assert(std::ranges::count(kSaverSettings, Fallback, &SaverSetting::exit) == 1);

} // namespace

int32_t& IntegerOf(const SaverSetting& setting, const SettingsModel& model)
{
    return model.header->*std::get<int32_t H::*>(setting.home);
}

bool& YesNoOf(const SaverSetting& setting, const SettingsModel& model)
{
    if (const auto* field = std::get_if<bool H::*>(&setting.home))
        return model.header->**field;
    return *(model.*std::get<bool* M::*>(setting.home));
}

std::string& StringOf(const SaverSetting& setting, const SettingsModel& model)
{
    return *(model.*std::get<std::string* M::*>(setting.home));
}

} // namespace ss
