/*
 * Reads a package, its captions and the panel layout, then the user's stored settings, and carries
 * the playlist editor's and the closing writes into the settings store. When the settings cannot
 * be read, settingsProblem_ is set and Save writes nothing. When the playlist cannot be read,
 * playlistUnreadable_ is set and SavePlaylist writes nothing. Every store error goes to the
 * diagnostics stream as one line and does not escape.
 */
#include "config/config_panel.h"

#include "core/web_address.h"
#include "settings/file_settings_store.h"
#include "settings/saver_settings.h"
#include "sound/own_playlist.h"

#include <algorithm>
#include <ostream>

namespace ss {

ConfigPanel::ConfigPanel(const std::string& packagePath, SettingsStore& store, int monitorCount,
                         std::ostream& diagnostics)
    : store_(store),
      diagnostics_(diagnostics),
      package_(ReadPackage(packagePath))
{
    captions_ = CaptionTable::Build(package_.Texts.Captions, kCaptionGroup);
    layout_ = LayOutPanel(package_, monitorCount);

    PackageHeader header = package_.Header();
    std::string effects = package_.Texts.DefaultEffects;
    bool useCustomPlaylist = false;
    const bool hasMelodies = !package_.Melodies.empty();
    try {
        LoadSettings(store_, Title(), header, effects, useCustomPlaylist, hasMelodies);
    } catch (const SettingsError& e) {
        settingsProblem_ = e.what();
        diagnostics_ << "screenshow: the settings cannot be read and will not be changed: " << e.what() << '\n';
        // Both are reset to the package's values before the second load, whatever the failed load
        // left in them.
        header = package_.Header();
        effects = package_.Texts.DefaultEffects;
        // The package's own values: what loading gives without a settings folder.
        const FileSettingsStore none({}, diagnostics_);
        LoadSettings(none, Title(), header, effects, useCustomPlaylist, hasMelodies);
    }
    // A layout that forces the own playlist overrides whatever the stored settings said.
    if (layout_.playlist.ownPlaylistForced)
        useCustomPlaylist = true;
    settings_.emplace(header, std::move(effects), useCustomPlaylist);
}

std::optional<std::string> ConfigPanel::WebsiteAddress() const
{
    return WebAddress(package_.Texts.WebsiteUrl);
}

std::optional<std::string> ConfigPanel::BannerAddress() const
{
    if (package_.Texts.BannerLinkUrl.empty())
        return std::nullopt;
    return WebAddress(package_.Texts.BannerLinkUrl);
}

std::vector<std::string> ConfigPanel::LoadPlaylist()
{
    std::vector<std::string> entries;
    try {
        entries = LoadOwnPlaylist(store_, Title());
        // The flag is cleared on every successful read, so a later read that succeeds allows
        // saving again.
        playlistUnreadable_ = false;
    } catch (const SettingsError& e) {
        playlistUnreadable_ = true;
        diagnostics_ << "screenshow: the playlist cannot be read and will not be changed: " << e.what() << '\n';
    }
    // Empty entries are dropped from what was read. After a failed read the list is simply empty.
    std::erase_if(entries, [](const std::string& entry) { return entry.empty(); });
    return entries;
}

void ConfigPanel::SavePlaylist(const std::vector<std::string>& entries)
{
    // A playlist that could not be read is never overwritten, not even with the editor's list.
    if (playlistUnreadable_)
        return;
    try {
        SaveOwnPlaylist(store_, Title(), entries);
    } catch (const SettingsError& e) {
        diagnostics_ << "screenshow: the playlist was not saved: " << e.what() << '\n';
    }
}

bool ConfigPanel::Save()
{
    if (!settingsProblem_.empty())
        return false;
    try {
        // Every setting is written from the controls' current state, whether or not the user
        // changed it.
        PanelSettings::Saved saved = settings_->ToSave();
        SaveSettings(store_, Title(), saved.Model());
        return true;
    } catch (const SettingsError& e) {
        diagnostics_ << "screenshow: the settings were not saved: " << e.what() << '\n';
        return false;
    }
}

}  // namespace ss
