#pragma once
// The twenty user settings of a saver as one table: the name each is stored under, its type, the
// field of the settings model that holds it (and so where its default comes from), the rule for
// its default, the rule for the values it takes, its part in ending the show, and the control of
// the configuration panel that shows it. Loading, saving, the presentation override and the
// configuration panel all work from this table.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "package/package_header.h"

namespace ss {

// Where the settings live in memory. The header copy is the settings model: a setting replaces
// the package's value in the header field it defaults from. Two settings have no header field.
struct SettingsModel {
    PackageHeader* header;
    std::string* effects;     // one byte per effect number; replaces the package's DefaultEffects
    bool* useCustomPlaylist;  // the playlist choice of the panel's two playlist buttons
};

enum class SettingType : uint8_t {
    Integer,  // a 32-bit integer
    YesNo,    // stored as the integer 0 or 1; anything but 0 reads as yes
    String,   // arbitrary bytes
};

using SettingHome = std::variant<int32_t PackageHeader::*, bool PackageHeader::*, std::string * SettingsModel::*,
                                 bool * SettingsModel::*>;

enum class SettingDefault : uint8_t {
    FromPackage,        // what the model holds before loading: the package's own value
    OnWithoutMelodies,  // yes exactly when the package has no melodies
};

// Applied to the value in effect, whether stored or the default.
enum class ValueRule : uint8_t {
    AsRead,
    AtLeastOne,  // smaller values are taken as 1
};

enum class ExitRole : uint8_t {
    NotExit,
    Condition,  // an input that may end the saver
    Fallback,   // the condition taken as on when all are off, and the only one in a presentation
};

struct SaverSetting {
    std::string_view name;  // as stored
    SettingType type;
    SettingHome home;
    SettingDefault byDefault;
    ValueRule rule;
    ExitRole exit;
    // The panel's control (its object name): a check box or radio button for a yes/no setting,
    // the spin edit, group, list or track bar that holds the others.
    std::string_view control;
};

// In the order the values are read and written.
extern const std::array<SaverSetting, 20> kSaverSettings;

// The row of the setting stored under `name`; std::out_of_range for a name not in the table.
const SaverSetting& SettingNamed(std::string_view name);

// The setting's field in the model, for a setting of that type.
int32_t& IntegerOf(const SaverSetting& setting, const SettingsModel& model);
bool& YesNoOf(const SaverSetting& setting, const SettingsModel& model);
std::string& StringOf(const SaverSetting& setting, const SettingsModel& model);

}  // namespace ss
