#pragma once
// The configuration panel without its windows: what it shows, read when it opens, and what its
// buttons do. The dialog shows this and forwards every click to it; tests drive it directly.
//
// Stored settings that cannot be read (a values file that does not parse, a value of the wrong
// type) are never overwritten: the panel opens with the package's values, says why, and closing
// it saves nothing. The same holds for the own playlist.

#include "config/caption_table.h"
#include "config/panel_rules.h"
#include "config/panel_settings.h"
#include "package/package.h"
#include "settings/settings_store.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace ss {

class ConfigPanel {
public:
    // ReadData in configuration mode: the package, its captions, the user's settings and the rules
    // of the panel. Throws PackageError (or std::exception) when the package cannot be read.
    // Store failures are written to `diagnostics`, one line each.
    ConfigPanel(const std::string& packagePath, SettingsStore& store, int monitorCount, std::ostream& diagnostics);

    const Package& Pkg() const { return package_; }
    const std::string& Title() const { return package_.Texts.SaverTitle; }
    const CaptionTable& Captions() const { return captions_; }
    const PanelLayout& Layout() const { return layout_; }
    PanelSettings& Settings() { return *settings_; }
    // Why the stored settings could not be read; empty when they could (or there were none).
    const std::string& SettingsProblem() const { return settingsProblem_; }

    // The address the Website button and the About box's link open, and the one the banner opens;
    // nothing when there is none or it is no web address (web_address.h).
    std::optional<std::string> WebsiteAddress() const;
    std::optional<std::string> BannerAddress() const;

    // Around the playlist editor: the own playlist without its empty entries, and the edited list
    // written back however the editor was closed.
    std::vector<std::string> LoadPlaylist();
    void SavePlaylist(const std::vector<std::string>& entries);

    // Closing: every setting as the controls hold it, whatever the user did. Returns false when
    // nothing was written (unreadable settings, or the store failed).
    bool Save();

private:
    SettingsStore& store_;
    std::ostream& diagnostics_;
    Package package_;
    CaptionTable captions_;
    PanelLayout layout_;
    std::optional<PanelSettings> settings_;
    std::string settingsProblem_;
    bool playlistUnreadable_ = false;
};

}  // namespace ss
