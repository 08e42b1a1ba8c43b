#pragma once
// What the package shows of the configuration panel: which tabs, buttons and options appear, how
// the feature options stack, and the shape of the playlist group. Decided once when the panel
// opens, from the package (never from the user's settings).

#include "package/package.h"

#include <array>
#include <string_view>

namespace ss {

enum class PanelTab { General, Position, Effects, Sound, Behavior, Features };
inline constexpr int kPanelTabCount = 6;

// One option of the Features tab: its check box and whether the package offers it. The offered
// ones stack from the top of their group in this order.
struct FeatureOption {
    std::string_view control;
    bool shown = false;
    int top = 0;  // in design pixels, within the group; meaningful when shown
};

struct PlaylistGroup {
    int height = 159;                 // design pixels; the three check boxes keep to its bottom edge
    bool ownPlaylistOffered = true;   // "use built-in", "use my own" and the editor's button
    bool shuffleOptionsShown = true;  // "shuffle" and "just one random item"
    bool builtInEnabled = true;
    bool ownPlaylistForced = false;  // "use my own" chosen whatever the settings say
};

struct PanelLayout {
    std::array<bool, kPanelTabCount> tabShown{};
    bool websiteShown = false;
    bool dualMonitorShown = false;
    bool bannerShown = false;  // the package carries a banner picture (it may still fail to decode)
    bool bannerIsLink = false;
    std::array<FeatureOption, 4> features;
    PlaylistGroup playlist;

    bool TabShown(PanelTab tab) const { return tabShown[size_t(tab)]; }
};

// The named data whose presence offers the clock and the calendar options.
inline constexpr std::string_view kClockFaceData = "o:clock:face";
inline constexpr std::string_view kCalendarData = "o:cld:bg";

// Design pixels of the feature stack: the first option's top and the step to the next.
inline constexpr int kFeatureTop = 20;
inline constexpr int kFeatureStep = 22;

// `monitorCount` is the number of monitors of the desktop the panel opens on.
PanelLayout LayOutPanel(const Package& package, int monitorCount);

}  // namespace ss
