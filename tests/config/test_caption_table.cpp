/*
 * Tests CaptionTable, which is built from text made of group-name lines and key=value lines and
 * answers Translate lookups. Also tests CaptionOf, which takes a control's design caption from the
 * kPanelCaptions, kAboutCaptions or kPlaylistCaptions tables and passes it through a table. The
 * expectations fix the parsing rules: which lines belong to a group, where a pair splits, how line
 * breaks are written, which pair wins for a repeated key, and how caption suffixes such as "..."
 * and " *" survive translation.
 */
#include "config/caption_table.h"
#include "config/window_captions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace ss {
namespace {

TEST(CaptionTable, KeepsOnlyThePairsOfItsGroup)
{
    const std::string text = "Close=Before any group\r\n"
                             "Screen Saver\r\n"
                             "Close=Schließen\r\n"
                             "About=Über=mehr\r\n"
                             "Exit Banner\r\n"
                             "Website=Elsewhere\r\n"
                             "Screen Saver\n"
                             "Website=Webseite\r"
                             "screen saver\n"
                             "Speed=lower-case group\n";
    struct Case {
        std::string_view group, key, expected;
    };
    // Lines may end in \r\n, \n or a lone \r, since "Website=Webseite" is ended by \r only. With
    // the empty group every pair counts whatever group it sits in, so Close gives the pair placed
    // before any group line.
    for (const Case& c : {
             Case{kCaptionGroup, "Close", "Schließen"},
             Case{kCaptionGroup, "About", "Über=mehr"},   // the first "=" splits
             Case{kCaptionGroup, "Website", "Webseite"},  // the group may come back, after any line end
             Case{kCaptionGroup, "Speed", "Speed"},       // groups are case-sensitive
             Case{kCaptionGroup, "Fast", "Fast"},         // not in the text
             Case{"", "Close", "Before any group"},       // no group: every pair, the first of a key counts
             Case{"", "Website", "Elsewhere"},
             Case{"", "Speed", "lower-case group"},
         }) {
        // Each case builds its own table from the whole text, so no case depends on another.
        EXPECT_EQ(CaptionTable::Build(text, c.group).Translate(c.key), c.expected) << c.group << " / " << c.key;
    }
}

TEST(CaptionTable, LineBreaksTravelAsHash13)
{
    // "#13" in the text stands for a line break. The key matches whether the caller writes \r\n,
    // \n or a literal #13. Each #13 in the value comes back as "\n".
    const CaptionTable table = CaptionTable::Build("Screen Saver\r\nTwo#13lines=Zwei#13Zeilen#13\r\n", kCaptionGroup);
    EXPECT_EQ(table.Translate("Two\r\nlines"), "Zwei\nZeilen\n");
    EXPECT_EQ(table.Translate("Two\nlines"), "Zwei\nZeilen\n");
    EXPECT_EQ(table.Translate("Two#13lines"), "Zwei\nZeilen\n");
    // A default-constructed table has no pairs and returns every key unchanged.
    EXPECT_EQ(CaptionTable().Translate("Two\r\nlines"), "Two\r\nlines");
}

TEST(CaptionTable, HostileTextsGiveATableAndNoSurprises)
{
    // One line of a megabyte, a text of nothing but "=", and a key repeated a hundred thousand times.
    std::string longLine = "Screen Saver\r\nClose=" + std::string(1 << 20, 'x');
    // The megabyte value comes back whole. A text with no line end and no group line translates
    // nothing.
    EXPECT_EQ(CaptionTable::Build(longLine, kCaptionGroup).Translate("Close").size(), size_t(1) << 20);
    EXPECT_EQ(CaptionTable::Build(std::string(1 << 20, 'x'), kCaptionGroup).Translate("Close"), "Close");

    // "====" splits at its first "=" into an empty key and the value "===". The later "=" line
    // repeats the empty key with an empty value and loses to the first.
    const CaptionTable equals = CaptionTable::Build("Screen Saver\n====\n=\n", kCaptionGroup);
    EXPECT_EQ(equals.Translate(""), "===");
    EXPECT_EQ(equals.Translate("Close"), "Close");

    std::string repeated = "Screen Saver\n";
    for (int i = 0; i < 100000; ++i)
        repeated += "Close=" + std::to_string(i) + "\n";
    // Of the 100,000 pairs for Close, the first, "0", wins.
    EXPECT_EQ(CaptionTable::Build(repeated, kCaptionGroup).Translate("Close"), "0");
}

TEST(WindowCaptions, WithoutTranslationTheDesignCaptionsComeBack)
{
    const CaptionTable none;
    // On a miss the lambda records a failure and returns an empty string, so the remaining
    // expectations still run.
    auto panel = [&](std::string_view control) {
        const auto found = std::ranges::find(kPanelCaptions, control, &CaptionedControl::control);
        EXPECT_NE(found, kPanelCaptions.end()) << control;
        return found == kPanelCaptions.end() ? std::string() : CaptionOf(*found, none);
    };
    EXPECT_EQ(panel("btnAbout"), "About...");
    EXPECT_EQ(panel("btnWebsite"), "Website...");
    EXPECT_EQ(panel("rbSizeResize"), "&Resize to fit screen *");
    EXPECT_EQ(panel("rbSizeResizeBig"), "Resize &only if too big to fit screen *");
    EXPECT_EQ(panel("rbSizeFill"), "R&esize to fill screen *");
    EXPECT_EQ(CaptionOf(kPlaylistCaptions[1], none), "Add");
}

TEST(WindowCaptions, ExceptionsAreLookedUpWithoutTheirSuffix)
{
    // Expected results: "About..." is looked up as "About" and keeps its "...". rbSizeResize is
    // looked up without " *", so the starred key is never used and " *" is added back. rbSizeFill
    // is looked up with its star. One pair can serve several controls, as "General" and "Close"
    // do.
    const CaptionTable table = CaptionTable::Build("Screen Saver\n"
                                                   "About=Info\n"
                                                   "&Resize to fit screen=&Anpassen\n"
                                                   "&Resize to fit screen *=never looked up\n"
                                                   "R&esize to fill screen *=&Füllen *\n"
                                                   "General=Allgemein\n"
                                                   "Close=Schließen\n",
                                                   kCaptionGroup);
    std::vector<std::pair<std::string_view, std::string>> translated;
    for (const auto& captions :
         {std::span<const CaptionedControl>(kPanelCaptions), std::span<const CaptionedControl>(kAboutCaptions),
          std::span<const CaptionedControl>(kPlaylistCaptions)})
        for (const CaptionedControl& c : captions)
            translated.emplace_back(c.control, CaptionOf(c, table));
    const auto expect = [&](std::string_view control, const std::string& text) {
        const auto found = std::ranges::find(translated, control, &std::pair<std::string_view, std::string>::first);
        ASSERT_NE(found, translated.end()) << control;
        EXPECT_EQ(found->second, text) << control;
    };
    expect("btnAbout", "Info...");
    expect("AboutWindow", "Info");
    expect("rbSizeResize", "&Anpassen *");
    expect("rbSizeFill", "&Füllen *");
    expect("tsGeneral", "Allgemein");
    expect("gbSoundGeneral", "Allgemein");
    expect("btnClose", "Schließen");
    expect("btnAboutClose", "Schließen");
    expect("btnPlaylistClose", "Schließen");
}

}  // namespace
}  // namespace ss
