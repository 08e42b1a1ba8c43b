#include "settings/saver_settings.h"

#include <gtest/gtest.h>

#include <tuple>

#include "settings/file_settings_store.h"
#include "temp_folder.h"

namespace ss {
namespace {

const std::string kTitle = "Sunny Beaches";
const std::string kKey = "\\Software\\Pavilux\\Sunny Beaches";

// The header fields the settings replace, in the order of the stored values.
auto SettingFields(const PackageHeader& h)
{
    return std::tuple(h.Seconds, h.SizeMode, h.DisplayOrder, h.DesktopStart, h.Loop, h.Mute, h.ShuffleMelody,
                      h.EffectSpeed, h.PlayOneRandom, h.ExitMouseMove, h.ExitMouseButton, h.ExitKeyboard,
                      h.ExitESC, h.DisableTwoMonitors, h.HideClock, h.HideCalendar, h.DisableRSS,
                      h.DisableAutoupdate);
}

PackageHeader PackageDefaults()
{
    PackageHeader h;
    h.Seconds = 8;
    h.SizeMode = 4;
    h.DisplayOrder = 2;
    h.Loop = true;
    h.ShuffleMelody = true;
    h.EffectSpeed = 4;
    h.ExitMouseMove = true;
    h.ExitKeyboard = true;
    h.HideCalendar = true;
    return h;
}

class SaverSettingsTest : public ::testing::Test {
protected:
    struct Loaded {
        PackageHeader header = PackageDefaults();
        std::string effects = "\x01\x02\x03";
        bool useCustomPlaylist = false;
    };

    Loaded Load(bool packageHasMelodies = true)
    {
        Loaded loaded;
        LoadSettings(store_, kTitle, loaded.header, loaded.effects, loaded.useCustomPlaylist, packageHasMelodies);
        return loaded;
    }

    test::TempFolder temp_;
    FileSettingsStore store_{temp_.Path()};
};

TEST_F(SaverSettingsTest, NoKeyKeepsThePackageDefaultsAndCreatesNothing)
{
    for (bool hasMelodies : {true, false}) {
        const Loaded loaded = Load(hasMelodies);
        EXPECT_EQ(SettingFields(loaded.header), SettingFields(PackageDefaults()));
        EXPECT_EQ(loaded.effects, "\x01\x02\x03");
        EXPECT_EQ(loaded.useCustomPlaylist, !hasMelodies);
    }
    EXPECT_FALSE(store_.KeyExists(kKey));
}

TEST_F(SaverSettingsTest, StoredValuesReplaceOnlyTheirOwnDefaults)
{
    store_.WriteValue(kKey, "Seconds", int32_t(30));
    PackageHeader expected = PackageDefaults();
    expected.Seconds = 30;
    EXPECT_EQ(SettingFields(Load().header), SettingFields(expected));

    // Yes/no values are yes for anything but 0; out-of-range numbers are kept as read.
    store_.WriteValues(kKey, {{"Mute", int32_t(2)}, {"Loop", int32_t(0)}, {"Stretch", int32_t(9)},
                              {"UseCustomPlaylist", int32_t(1)}, {"Effect", std::string()}});
    const Loaded loaded = Load();
    EXPECT_TRUE(loaded.header.Mute);
    EXPECT_FALSE(loaded.header.Loop);
    EXPECT_EQ(loaded.header.SizeMode, 9);
    EXPECT_TRUE(loaded.useCustomPlaylist);
    EXPECT_EQ(loaded.effects, "");
}

TEST_F(SaverSettingsTest, SaveWritesAllTwentyInOrderAndLoadsBack)
{
    SaverSettings saved;
    saved.Seconds = 1000;
    saved.Stretch = 5;
    saved.DisplayOrder = 1;
    saved.DesktopStart = true;
    saved.Mute = true;
    saved.Effect = std::string("\x78\x01\xff", 3);
    saved.EffectSpeed = 10;
    saved.PlayOneRandom = true;
    saved.ExitMouseButton = true;
    saved.ExitESC = true;
    saved.UseCustomPlaylist = true;
    saved.DisableTwoMonitors = true;
    saved.HideClock = true;
    saved.DisableRSS = true;
    saved.DisableAutoupdate = true;
    SaveSettings(store_, kTitle, saved);

    EXPECT_EQ(store_.ValueNames(kKey),
              (std::vector<std::string>{"Seconds", "Stretch", "DisplayOrder", "DesktopStart", "Loop", "Mute",
                                        "ShuffleMelody", "Effect", "EffectSpeed", "PlayOneRandom", "ExitMouseMove",
                                        "ExitMouseButton", "ExitKeyboard", "ExitESC", "UseCustomPlaylist",
                                        "DisableTwoMonitors", "HideClock", "HideCalendar", "DisableRSS",
                                        "DisableAutoupdate"}));
    EXPECT_EQ(store_.ReadValue(kKey, "DesktopStart"), SettingsValue(int32_t(1)));

    const Loaded loaded = Load();
    const PackageHeader& h = loaded.header;
    EXPECT_EQ(SettingFields(h), std::tuple(1000, 5, 1, true, false, true, false, 10, true, false, true, false, true,
                                           true, true, false, true, true));
    EXPECT_EQ(loaded.effects, saved.Effect);
    EXPECT_TRUE(loaded.useCustomPlaylist);
}

TEST_F(SaverSettingsTest, AllExitConditionsOffMeansEscEnds)
{
    PackageHeader noExits = PackageDefaults();
    noExits.ExitMouseMove = noExits.ExitKeyboard = false;
    std::string effects;
    bool useCustomPlaylist = false;
    LoadSettings(store_, kTitle, noExits, effects, useCustomPlaylist, true);
    EXPECT_TRUE(noExits.ExitESC);

    store_.WriteValues(kKey, {{"ExitMouseMove", int32_t(0)}, {"ExitMouseButton", int32_t(0)},
                              {"ExitKeyboard", int32_t(0)}, {"ExitESC", int32_t(0)}});
    const PackageHeader h = Load().header;
    EXPECT_EQ(std::tuple(h.ExitMouseMove, h.ExitMouseButton, h.ExitKeyboard, h.ExitESC),
              std::tuple(false, false, false, true));
}

TEST_F(SaverSettingsTest, ValueOfTheWrongTypeFailsTheLoad)
{
    const NamedValue wrong[] = {{"Seconds", std::string("5")}, {"ExitESC", std::string("1")},
                                {"Effect", int32_t(1)}, {"DisableAutoupdate", std::string()}};
    for (const NamedValue& value : wrong) {
        store_.DeleteKey(kKey);
        store_.WriteValues(kKey, {value});
        EXPECT_THROW(Load(), SettingsError) << value.first;
    }
}

TEST_F(SaverSettingsTest, PresentationEndsOnlyOnEsc)
{
    PackageHeader h = PackageDefaults();
    h.ExitMouseButton = true;
    ApplyPresentationOverride(h);
    EXPECT_EQ(std::tuple(h.ExitMouseMove, h.ExitMouseButton, h.ExitKeyboard, h.ExitESC),
              std::tuple(false, false, false, true));
}

} // namespace
} // namespace ss
