/*
 * Holds the panel's working copy of the settings: a header copy, the decoded stretch choice, the
 * effect list and the playlist flag. The constructor passes the loaded values through the same
 * clamping setters the controls use, so out-of-range values are normalised on load and saved back
 * in that form. Yes/no settings are read from a ToSave snapshot and written through a model
 * pointing into the live header and playlist flag.
 */
#include "config/panel_settings.h"

#include <algorithm>

namespace ss {

PanelSettings::PanelSettings(const PackageHeader& loaded, std::string effects, bool useCustomPlaylist)
    : header_(loaded),
      stretch_(DecodeStretch(loaded.SizeMode)),
      effects_(EffectStringToList(effects)),
      useCustomPlaylist_(useCustomPlaylist)
{
    SetSeconds(loaded.Seconds);
    const auto order = ItemOrder(loaded.DisplayOrder);
    // Any DisplayOrder other than random or shuffle, such as 5 or -1, becomes sequential.
    ChooseOrder(order == ItemOrder::Random || order == ItemOrder::Shuffle ? order : ItemOrder::Sequential);
    // Re-encoding the decoded choice makes an out-of-range SizeMode save in the form the controls
    // show.
    header_.SizeMode = EncodeStretch(stretch_);
    SetEffectSpeed(loaded.EffectSpeed);
}

void PanelSettings::SetSeconds(int seconds)
{
    header_.Seconds = std::clamp(seconds, kMinSeconds, kMaxSeconds);
}

void PanelSettings::ChooseOrder(ItemOrder order)
{
    header_.DisplayOrder = int32_t(order);
}

void PanelSettings::ChooseSize(ItemSize size)
{
    stretch_.size = size;
    header_.SizeMode = EncodeStretch(stretch_);
}

void PanelSettings::ChoosePosition(ItemPosition position)
{
    stretch_.position = position;
    header_.SizeMode = EncodeStretch(stretch_);
}

void PanelSettings::SetEffectSpeed(int speed)
{
    header_.EffectSpeed = std::clamp(speed, kMinEffectSpeed, kMaxEffectSpeed);
}

bool& PanelSettings::YesNoField(const SaverSetting& setting)
{
    // The model points at the live header and playlist flag, so the returned reference writes
    // straight into this object's state.
    SettingsModel model{&header_, nullptr, &useCustomPlaylist_};
    return YesNoOf(setting, model);
}

bool PanelSettings::YesNo(const SaverSetting& setting) const
{
    // Reads go through the full save snapshot, so they see exactly what closing the panel would
    // store.
    Saved saved = ToSave();
    return YesNoOf(setting, saved.Model());
}

bool PanelSettings::Click(const SaverSetting& setting, bool checked)
{
    bool& field = YesNoField(setting);
    field = checked;
    // The scan runs after the write, so the clicked box's new state counts. If no exit-role row
    // reads yes, the click is reverted to checked.
    const bool anyExit = std::ranges::any_of(
        kSaverSettings, [this](const SaverSetting& s) { return s.exit != ExitRole::NotExit && YesNo(s); });
    if (!anyExit)
        field = true;
    return field;
}

PanelSettings::Saved PanelSettings::ToSave() const
{
    return {header_, EffectListToString(effects_), useCustomPlaylist_};
}

}  // namespace ss
