/*
 * Tests LayOutPanel, which turns a Package and a number into a PanelLayout. The layout says which
 * tabs show, where feature options sit, how the playlist group is sized, and whether the website
 * button, banner and monitor group appear. Offering builds a minimal package offering only the
 * chosen features, with two melodies. Each test then changes one thing and checks the layout.
 */
#include "config/panel_rules.h"

#include "package/named_data.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

Package Offering(bool clock, bool calendar, bool rss, bool updates)
{
    Package p;
    // Clock and calendar are offered by the presence of their named-data keys, RSS by a feed
    // address, and updates by a header flag.
    if (clock)
        p.NamedDataTable.push_back({NamedDataKey(kClockFaceData)});
    if (calendar)
        p.NamedDataTable.push_back({NamedDataKey(kCalendarData)});
    if (rss)
        p.Texts.RssUrl = "http://news.example/feed";
    p.Location.Header.MediaUpdatesEnabled = updates;
    p.Melodies.resize(2);
    return p;
}

TEST(PanelRules, EachHeaderFlagHidesItsTab)
{
    using H = PackageHeader;
    // The flags are listed in tab order, so flag i must hide exactly tab i and no other.
    const std::array<bool H::*, kPanelTabCount> flags = {&H::HideGeneralTab, &H::HidePositionTab, &H::HideEffectsTab,
                                                         &H::HideSoundTab,   &H::HideBehaviorTab, &H::HideFeaturesTab};
    for (size_t hidden = 0; hidden < flags.size(); ++hidden) {
        Package p = Offering(true, true, true, true);
        p.Location.Header.*flags[hidden] = true;
        const PanelLayout layout = LayOutPanel(p, 1);
        for (size_t tab = 0; tab < flags.size(); ++tab)
            EXPECT_EQ(layout.tabShown[tab], tab != hidden) << "flag " << hidden << ", tab " << tab;
    }
}

TEST(PanelRules, FeatureOptionsStackInOrderAndTheTabGoesWithoutThem)
{
    struct Case {
        bool clock, calendar, rss, updates;
        std::array<int, 4> tops;  // 0: hidden
    };
    for (const Case& c : {
             // Shown options stack from top 20 in steps of 22, in the order clock, calendar, RSS,
             // updates. Hidden ones leave no gap: calendar and updates alone sit at 20 and 42.
             Case{true, true, true, true, {20, 42, 64, 86}},
             Case{false, true, false, true, {0, 20, 0, 42}},
             Case{false, false, true, false, {0, 0, 20, 0}},
             Case{false, false, false, false, {0, 0, 0, 0}},
         }) {
        const PanelLayout layout = LayOutPanel(Offering(c.clock, c.calendar, c.rss, c.updates), 1);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(layout.features[i].shown, c.tops[i] != 0) << i;
            if (layout.features[i].shown) {
                EXPECT_EQ(layout.features[i].top, c.tops[i]) << i;
            }
        }
        const bool anyShown = c.clock || c.calendar || c.rss || c.updates;
        // The Features tab shows only when at least one option is offered.
        EXPECT_EQ(layout.TabShown(PanelTab::Features), anyShown);
    }
    // A package that hides the tab sets nothing up on it.
    Package hidden = Offering(true, true, true, true);
    hidden.Location.Header.HideFeaturesTab = true;
    // With the tab hidden, even the clock, which the package offers, is not shown.
    EXPECT_FALSE(LayOutPanel(hidden, 1).features[0].shown);
}

TEST(PanelRules, PlaylistGroupFollowsThePackagesMelodiesAndPermission)
{
    struct Case {
        bool allowOwn;
        size_t melodies;
        int height;
        bool ownOffered, shuffleShown, builtInEnabled, ownForced;
    };
    for (const Case& c : {
             // Allowing own playlists gives height 159 whatever the melody count. Without
             // permission it is 95, except with exactly one melody: 111, with the shuffle options
             // hidden. With no melodies the built-in list is disabled and the own playlist is
             // forced, even when not offered.
             Case{true, 2, 159, true, true, true, false},
             Case{true, 1, 159, true, true, true, false},
             Case{true, 0, 159, true, true, false, true},
             Case{false, 2, 95, false, true, true, false},
             Case{false, 1, 111, false, false, true, false},
             Case{false, 0, 95, false, true, false, true},
         }) {
        Package p = Offering(false, false, false, false);
        p.Location.Header.AllowCustomPlaylist = c.allowOwn;
        p.Melodies.resize(c.melodies);
        const PlaylistGroup g = LayOutPanel(p, 1).playlist;
        const std::string at = std::to_string(c.allowOwn) + "/" + std::to_string(c.melodies);
        EXPECT_EQ(g.height, c.height) << at;
        EXPECT_EQ(g.ownPlaylistOffered, c.ownOffered) << at;
        EXPECT_EQ(g.shuffleOptionsShown, c.shuffleShown) << at;
        EXPECT_EQ(g.builtInEnabled, c.builtInEnabled) << at;
        EXPECT_EQ(g.ownPlaylistForced, c.ownForced) << at;
    }
}

TEST(PanelRules, ButtonsBannerAndMonitorGroupFollowThePackageAndTheDesktop)
{
    Package p = Offering(false, false, false, false);
    PanelLayout layout = LayOutPanel(p, 1);
    EXPECT_FALSE(layout.websiteShown);
    EXPECT_FALSE(layout.dualMonitorShown);
    EXPECT_FALSE(layout.bannerShown);
    EXPECT_FALSE(layout.bannerIsLink);

    p.Texts.WebsiteUrl = "www.example.com";
    p.Texts.BannerLinkUrl = "www.example.com/banner";
    // The banner link needs a banner, which appears once BannerLength is nonzero.
    EXPECT_FALSE(LayOutPanel(p, 1).bannerIsLink) << "a link without a banner";
    p.Location.Header.BannerLength = 100;
    // Passing 2 instead of 1 brings up the dual-monitor group.
    layout = LayOutPanel(p, 2);
    EXPECT_TRUE(layout.websiteShown);
    EXPECT_TRUE(layout.dualMonitorShown);
    EXPECT_TRUE(layout.bannerShown);
    EXPECT_TRUE(layout.bannerIsLink);
}

}  // namespace
}  // namespace ss
