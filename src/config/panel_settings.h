#pragma once
// The twenty settings as the panel's controls hold them. Each control has a range, and a stored
// value outside it is shown as the control shows it and saved back that way: "DisplayOrder" 5
// shows and saves as sequential, "Stretch" 9 as resize to fit, "Seconds" 5000 as 1000.
//
// The yes/no settings are addressed by their rows of the settings table, and so are the controls
// that show them (SaverSetting::control).

#include "settings/saver_settings_table.h"
#include "settings/stretch.h"
#include "trans/effect_catalogue.h"

#include <string>

namespace ss {

inline constexpr int kMinSeconds = 1;
inline constexpr int kMaxSeconds = 1000;
inline constexpr int kMinEffectSpeed = 1;
inline constexpr int kMaxEffectSpeed = 10;

enum class ItemOrder : int32_t { Sequential = 0, Random = 1, Shuffle = 2 };

class PanelSettings {
public:
    // The loaded settings: the header copy with the user's values applied, the effect selection
    // and the playlist choice (saver_settings.h).
    PanelSettings(const PackageHeader& loaded, std::string effects, bool useCustomPlaylist);

    int Seconds() const { return header_.Seconds; }
    void SetSeconds(int seconds);

    ItemOrder Order() const { return ItemOrder(header_.DisplayOrder); }
    void ChooseOrder(ItemOrder order);

    // The size and position groups. The position group is enabled only for the sizes that place
    // the item; a position chosen before stays chosen while it is disabled.
    StretchChoice Stretch() const { return stretch_; }
    void ChooseSize(ItemSize size);
    void ChoosePosition(ItemPosition position);
    bool PositionEnabled() const { return PositionApplies(stretch_.size); }

    EffectList Effects() const { return effects_; }
    void SetEffects(const EffectList& effects) { effects_ = effects; }

    int EffectSpeed() const { return header_.EffectSpeed; }
    void SetEffectSpeed(int speed);

    bool YesNo(const SaverSetting& setting) const;
    // A click on a yes/no control; returns its state afterwards. When no exit condition is on
    // after the click, the clicked box is checked again: unchecking the last exit condition
    // undoes itself, as something must be able to end the saver.
    bool Click(const SaverSetting& setting, bool checked);

    // The settings model holding every control's value, as closing the panel saves it.
    struct Saved {
        PackageHeader header;
        std::string effects;
        bool useCustomPlaylist;
        SettingsModel Model() { return {&header, &effects, &useCustomPlaylist}; }
    };
    Saved ToSave() const;

private:
    bool& YesNoField(const SaverSetting& setting);

    PackageHeader header_;
    StretchChoice stretch_;
    EffectList effects_;
    bool useCustomPlaylist_;
};

}  // namespace ss
