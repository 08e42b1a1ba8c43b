/*
 * Defines the twenty-row settings table and the accessors that turn a row into a reference to the
 * model field it names. Each row's home is a pointer to a member of either the package header or
 * the settings model. ColumnsAgree checks at compile time that a row's type, default rule, value
 * rule and exit role fit that home, and that exactly one row is the exit fallback. SettingNamed
 * finds a row by its stored name. IntegerOf, YesNoOf and StringOf then dereference the model's
 * header or its pointer fields, so those pointers must be set before any of them is called.
 */
#include "settings/saver_settings_table.h"

#include <algorithm>
#include <stdexcept>

namespace ss {
namespace {

using enum SettingType;
using enum SettingDefault;
using enum ValueRule;
using enum ExitRole;
using H = PackageHeader;
using M = SettingsModel;

}  // namespace

// The row order is the order values are read and written. The columns must follow SaverSetting's
// member order, since each row is aggregate-initialised from them.
constexpr std::array<SaverSetting, 20> kSaverSettings = {{
    // stored as           type     in memory               default            rule        exit       panel control
    {"Seconds", Integer, &H::Seconds, FromPackage, AtLeastOne, NotExit, "edSeconds"},
    {"Stretch", Integer, &H::SizeMode, FromPackage, AsRead, NotExit, "gbSize"},
    {"DisplayOrder", Integer, &H::DisplayOrder, FromPackage, AsRead, NotExit, "gbOrder"},
    {"DesktopStart", YesNo, &H::DesktopStart, FromPackage, AsRead, NotExit, "cbDesktop"},
    {"Loop", YesNo, &H::Loop, FromPackage, AsRead, NotExit, "cbLoop"},
    {"Mute", YesNo, &H::Mute, FromPackage, AsRead, NotExit, "cbMute"},
    {"ShuffleMelody", YesNo, &H::ShuffleMelody, FromPackage, AsRead, NotExit, "cbShuffle"},
    {"Effect", String, &M::effects, FromPackage, AsRead, NotExit, "lbEffects"},
    {"EffectSpeed", Integer, &H::EffectSpeed, FromPackage, AsRead, NotExit, "tbEffectSpeed"},
    {"PlayOneRandom", YesNo, &H::PlayOneRandom, FromPackage, AsRead, NotExit, "cbPlayOneRandom"},
    {"ExitMouseMove", YesNo, &H::ExitMouseMove, FromPackage, AsRead, Condition, "cbExitMouseMove"},
    {"ExitMouseButton", YesNo, &H::ExitMouseButton, FromPackage, AsRead, Condition, "cbExitMouseButton"},
    {"ExitKeyboard", YesNo, &H::ExitKeyboard, FromPackage, AsRead, Condition, "cbExitKeyboard"},
    {"ExitESC", YesNo, &H::ExitESC, FromPackage, AsRead, Fallback, "cbExitEscape"},
    {"UseCustomPlaylist", YesNo, &M::useCustomPlaylist, OnWithoutMelodies, AsRead, NotExit, "rbPlayMyOwn"},
    {"DisableTwoMonitors", YesNo, &H::DisableTwoMonitors, FromPackage, AsRead, NotExit, "cbDisableDualMonitor"},
    {"HideClock", YesNo, &H::HideClock, FromPackage, AsRead, NotExit, "cbFeatHideClock"},
    {"HideCalendar", YesNo, &H::HideCalendar, FromPackage, AsRead, NotExit, "cbFeatHideCalendar"},
    {"DisableRSS", YesNo, &H::DisableRSS, FromPackage, AsRead, NotExit, "cbFeatHideRss"},
    {"DisableAutoupdate", YesNo, &H::DisableAutoupdate, FromPackage, AsRead, NotExit, "cbFeatNoAutoUpdates"},
}};

namespace {

// A row whose columns contradict each other is caught here, before any value is read.
constexpr bool ColumnsAgree(const SaverSetting& s)
{
    const bool headerYesNo = std::holds_alternative<bool H::*>(s.home);
    const bool fits = s.type == Integer ? std::holds_alternative<int32_t H::*>(s.home)
                      : s.type == YesNo ? headerYesNo || std::holds_alternative<bool * M::*>(s.home)
                                        : std::holds_alternative<std::string * M::*>(s.home);
    // Only a YesNo row may have a default other than FromPackage, and only an Integer row a rule
    // other than AsRead. An exit role needs a bool field of the header. Giving "Effect" the
    // AtLeastOne rule, for example, would fail the build.
    return fits && (s.byDefault == FromPackage || s.type == YesNo) && (s.rule == AsRead || s.type == Integer) &&
           (s.exit == NotExit || headerYesNo);
}
static_assert(std::ranges::all_of(kSaverSettings, ColumnsAgree));
// Exactly one row may be the fallback, so there is a single condition to turn on when every exit
// condition is off.
static_assert(std::ranges::count(kSaverSettings, Fallback, &SaverSetting::exit) == 1);

}  // namespace

const SaverSetting& SettingNamed(std::string_view name)
{
    // Linear scan over the twenty rows. Names compare byte for byte, so case matters.
    for (const SaverSetting& setting : kSaverSettings)
        if (setting.name == name)
            return setting;
    throw std::out_of_range("no setting \"" + std::string(name) + "\"");
}

int32_t& IntegerOf(const SaverSetting& setting, const SettingsModel& model)
{
    // std::get throws std::bad_variant_access when the row's home is not an int32_t header field,
    // that is, when this is called for a row of another type.
    return model.header->*std::get<int32_t H::*>(setting.home);
}

bool& YesNoOf(const SaverSetting& setting, const SettingsModel& model)
{
    // A yes/no setting lives either in a header bool or behind a bool pointer of the model. The
    // header form is tried first, and std::get throws if it is neither.
    if (const auto* field = std::get_if<bool H::*>(&setting.home))
        return model.header->**field;
    return *(model.*std::get<bool * M::*>(setting.home));
}

std::string& StringOf(const SaverSetting& setting, const SettingsModel& model)
{
    // Dereferences the model's string pointer, which the caller must have set.
    return *(model.*std::get<std::string * M::*>(setting.home));
}

}  // namespace ss
