/*
 * Checks PanelSettings, which is built from a stored PackageHeader, an effect byte string and a
 * playlist flag, and answers with what the settings controls show and with what ToSave writes
 * back. The cases cover stored values outside what the controls can show, the sizes for which a
 * position is enabled, the rule that the last exit condition cannot be unchecked, and how the
 * effects and the playlist choice are saved.
 */
#include "config/panel_settings.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

// All four exit conditions start on so the exit test can uncheck them one at a time; Seconds 5 and
// EffectSpeed 4 are values the first test shows being saved unchanged.
PackageHeader AllExitsOn()
{
    PackageHeader h;
    h.Seconds = 5;
    h.EffectSpeed = 4;
    h.ExitMouseMove = h.ExitMouseButton = h.ExitKeyboard = h.ExitESC = true;
    return h;
}

// What the controls show for a stored value, and what closing then saves.
TEST(PanelSettings, StoredValuesOutsideTheControlsComeBackAsTheControlsShowThem)
{
    // The first four fields are written into the header, and the rest are what the controls must
    // show and what ToSave must write.
    struct Case {
        int32_t seconds, order, stretch, speed;
        int savedSeconds;
        ItemOrder shownOrder;
        StretchChoice shownStretch;
        int savedStretch, savedSpeed;
    };
    using enum ItemSize;
    using enum ItemPosition;
    for (const Case& c : {
             // Traced bounds: 5000 seconds saves as 1000 and 0 as 1, speed 11 saves as 10 and 0 as
             // 1, order -1 or 5 shows Sequential, and stretch -1 or 9 shows ResizeToFit with
             // Centre, which saves as 0; 3, 5 and 6 keep their own choices.
             Case{7, 1, 3, 4, 7, ItemOrder::Random, {KeepSize, Random}, 3, 4},
             Case{1000, 2, 5, 10, 1000, ItemOrder::Shuffle, {ShrinkIfTooBig, Random}, 5, 10},
             Case{5000, 5, 9, 11, 1000, ItemOrder::Sequential, {ResizeToFit, Centre}, 0, 10},
             Case{0, -1, -1, 0, 1, ItemOrder::Sequential, {ResizeToFit, Centre}, 0, 1},
             Case{3, 0, 6, 3, 3, ItemOrder::Sequential, {Fill, Centre}, 6, 3},
         }) {
        PackageHeader h = AllExitsOn();
        h.Seconds = c.seconds;
        h.DisplayOrder = c.order;
        h.SizeMode = c.stretch;
        h.EffectSpeed = c.speed;
        // The effects and the playlist flag are not checked here, so they are left empty and off.
        const PanelSettings panel(h, "", false);
        const std::string at = std::to_string(c.seconds) + "/" + std::to_string(c.order) + "/" +
                               std::to_string(c.stretch) + "/" + std::to_string(c.speed);
        EXPECT_EQ(panel.Order(), c.shownOrder) << at;
        EXPECT_EQ(panel.Stretch(), c.shownStretch) << at;
        const PanelSettings::Saved saved = panel.ToSave();
        EXPECT_EQ(saved.header.Seconds, c.savedSeconds) << at;
        // The saved order is the shown choice's enum value, so an order the controls cannot show
        // is saved as Sequential's value.
        EXPECT_EQ(saved.header.DisplayOrder, int32_t(c.shownOrder)) << at;
        EXPECT_EQ(saved.header.SizeMode, c.savedStretch) << at;
        EXPECT_EQ(saved.header.EffectSpeed, c.savedSpeed) << at;
    }
}

// From the default, position is disabled; KeepSize with Random saves 3, ResizeToFit saves 0 and
// disables position, ShrinkIfTooBig with the remembered Random saves 5, and Stretch saves 1.
TEST(PanelSettings, PositionCountsOnlyForTheSizesThatPlaceTheItem)
{
    PanelSettings panel(AllExitsOn(), "", false);
    EXPECT_FALSE(panel.PositionEnabled());
    panel.ChooseSize(ItemSize::KeepSize);
    panel.ChoosePosition(ItemPosition::Random);
    EXPECT_TRUE(panel.PositionEnabled());
    EXPECT_EQ(panel.ToSave().header.SizeMode, 3);
    panel.ChooseSize(ItemSize::ResizeToFit);
    EXPECT_FALSE(panel.PositionEnabled());
    EXPECT_EQ(panel.ToSave().header.SizeMode, 0);
    panel.ChooseSize(ItemSize::ShrinkIfTooBig);  // the position chosen before still counts
    EXPECT_EQ(panel.ToSave().header.SizeMode, 5);
    panel.ChooseSize(ItemSize::Stretch);
    EXPECT_EQ(panel.ToSave().header.SizeMode, 1);
}

TEST(PanelSettings, TheLastExitConditionCannotBeUnchecked)
{
    const SaverSetting& move = SettingNamed("ExitMouseMove");
    const SaverSetting& button = SettingNamed("ExitMouseButton");
    const SaverSetting& keyboard = SettingNamed("ExitKeyboard");
    const SaverSetting& escape = SettingNamed("ExitESC");
    const SaverSetting& clock = SettingNamed("HideClock");

    PanelSettings panel(AllExitsOn(), "", false);
    // Click returns the state the box ends up in, so false means the uncheck went through.
    EXPECT_FALSE(panel.Click(escape, false));
    EXPECT_FALSE(panel.Click(move, false));
    EXPECT_FALSE(panel.Click(button, false));
    EXPECT_TRUE(panel.Click(keyboard, false)) << "the last one stays on";
    EXPECT_TRUE(panel.YesNo(keyboard));
    // HideClock is not an exit condition, so checking and unchecking it is not held back by the
    // rule.
    EXPECT_TRUE(panel.Click(clock, true));
    EXPECT_FALSE(panel.Click(clock, false)) << "an exit condition is on";
    EXPECT_TRUE(panel.Click(escape, true));
    // Keyboard can be unchecked now because Escape was checked again just before.
    EXPECT_FALSE(panel.Click(keyboard, false));

    const PanelSettings::Saved saved = panel.ToSave();
    EXPECT_TRUE(saved.header.ExitESC);
    EXPECT_FALSE(saved.header.ExitKeyboard || saved.header.ExitMouseMove || saved.header.ExitMouseButton);
}

// The constructor's effect bytes carry a duplicate, a zero and values above the range, and the
// saved list keeps only in-range values, each once.
TEST(PanelSettings, EffectsAndPlaylistChoiceSaveAsTheListAndButtonsHoldThem)
{
    PanelSettings panel(AllExitsOn(), std::string("\x73\x05\x05\x00\x79\xFF", 6), true);
    EXPECT_EQ(panel.ToSave().effects, std::string("\x05\x73", 2)) << "ascending, each once, only 1 … 120";
    EXPECT_TRUE(panel.ToSave().useCustomPlaylist);
    EXPECT_TRUE(panel.YesNo(SettingNamed("UseCustomPlaylist")));
    // Unchecking UseCustomPlaylist through Click is what ToSave reports afterwards.
    panel.Click(SettingNamed("UseCustomPlaylist"), false);
    EXPECT_FALSE(panel.ToSave().useCustomPlaylist);
    // SetEffects takes a bitset: all bits set saves kEffectCount bytes, and none saves an empty
    // string.
    panel.SetEffects(EffectList().set());
    EXPECT_EQ(panel.ToSave().effects.size(), size_t(kEffectCount));
    panel.SetEffects({});
    EXPECT_EQ(panel.ToSave().effects, "");
}

}  // namespace
}  // namespace ss
