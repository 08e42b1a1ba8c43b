/*
 * Decides, from the package alone, what the configuration panel shows. Each tab's visibility comes
 * from the header's hide flags. The website, dual-monitor and banner flags come from the package
 * texts, the header and the monitor count. The Features tab survives only if StackFeatures finds
 * at least one of its four options offered. ShapePlaylistGroup sizes the playlist group from the
 * header's custom-playlist flag and the number of melodies.
 */
#include "config/panel_rules.h"

#include "package/named_data.h"

#include <algorithm>

namespace ss {
namespace {

std::array<FeatureOption, 4> StackFeatures(const Package& package)
{
    std::array<FeatureOption, 4> options{{
        {"cbFeatHideClock", FindNamedData(package.NamedDataTable, kClockFaceData) != nullptr},
        {"cbFeatHideCalendar", FindNamedData(package.NamedDataTable, kCalendarData) != nullptr},
        {"cbFeatHideRss", !package.Texts.RssUrl.empty()},
        {"cbFeatNoAutoUpdates", package.Header().MediaUpdatesEnabled},
    }};
    // Only offered options advance the position. With the clock and the RSS option offered, the
    // clock sits at 20 and the RSS option at 42, while the calendar keeps top 0.
    int top = kFeatureTop;
    for (FeatureOption& option : options) {
        if (option.shown) {
            option.top = top;
            top += kFeatureStep;
        }
    }
    return options;
}

PlaylistGroup ShapePlaylistGroup(const PackageHeader& header, size_t melodies)
{
    PlaylistGroup group;
    if (!header.AllowCustomPlaylist) {
        group.height = 95;
        group.ownPlaylistOffered = false;
    }
    // With no melodies, "use my own" is forced and the built-in choice disabled, whether or not
    // the header allows a custom playlist.
    if (melodies == 0) {
        group.ownPlaylistForced = true;
        group.builtInEnabled = false;
    }
    // This runs after the first check, so one melody without a custom playlist hides the shuffle
    // options and replaces the height 95 set above with 111.
    if (melodies == 1 && !header.AllowCustomPlaylist) {
        group.shuffleOptionsShown = false;
        group.height = 111;
    }
    return group;
}

}  // namespace

PanelLayout LayOutPanel(const Package& package, int monitorCount)
{
    const PackageHeader& header = package.Header();
    PanelLayout layout;
    layout.tabShown = {!header.HideGeneralTab, !header.HidePositionTab, !header.HideEffectsTab,
                       !header.HideSoundTab,   !header.HideBehaviorTab, !header.HideFeaturesTab};
    layout.websiteShown = !package.Texts.WebsiteUrl.empty();
    layout.dualMonitorShown = monitorCount > 1;
    layout.bannerShown = header.BannerLength > 0;
    layout.bannerIsLink = layout.bannerShown && !package.Texts.BannerLinkUrl.empty();
    // Options are stacked only for a tab the header leaves shown; otherwise `features` keeps its
    // default rows, none shown.
    if (layout.TabShown(PanelTab::Features)) {
        layout.features = StackFeatures(package);
        if (std::ranges::none_of(layout.features, &FeatureOption::shown))
            layout.tabShown[size_t(PanelTab::Features)] = false;
    }
    layout.playlist = ShapePlaylistGroup(header, package.Melodies.size());
    return layout;
}

}  // namespace ss
