/*
 * Tests ConfigPanel on a package written by PanelStage and a FileSettingsStore in the stage's
 * folder. Each test opens a panel on the package, the store and the number 1, then checks what the
 * panel reads and what its saves leave in the store. Covered: a save writes every setting,
 * unreadable settings are reported and left alone, the own playlist is forced and round-trips,
 * addresses are filtered, and unreadable packages throw.
 */
#include "config/config_panel.h"
#include "config_fixture.h"

#include "package/package_error.h"
#include "sound/own_playlist.h"

#include <gtest/gtest.h>

#include <fstream>

namespace ss::test {
namespace {

std::string ReadFile(const std::filesystem::path& path)
{
    // Binary mode keeps the file's bytes exact, so the before-and-after comparisons see any change
    // at all.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ConfigPanel, ClosingWritesAllTwentySettingsWithTheirTypesEvenWithoutChanges)
{
    PanelStage stage;
    const std::string package = stage.Write(PanelContents());
    {
        // The panel lives in its own scope, so it is gone before the store is inspected and the
        // next panel starts from what was saved.
        ConfigPanel panel(package, stage.Store, 1, stage.Diagnostics);
        EXPECT_EQ(panel.SettingsProblem(), "");
        EXPECT_EQ(panel.Settings().Seconds(), 5);
        EXPECT_TRUE(panel.Save());
    }
    const std::vector<std::string> names = stage.Store.ValueNames(kPanelKey);
    // Exactly one value per entry of kSaverSettings, none extra. Each value is stored as a string
    // exactly when its setting's type is String.
    ASSERT_EQ(names.size(), kSaverSettings.size());
    for (const SaverSetting& setting : kSaverSettings) {
        const std::optional<SettingsValue> value = stage.Store.ReadValue(kPanelKey, setting.name);
        ASSERT_TRUE(value) << setting.name;
        EXPECT_EQ(std::holds_alternative<std::string>(*value), setting.type == SettingType::String) << setting.name;
    }
    // Effect is saved from the package's default effects even though nothing was edited.
    // UseCustomPlaylist is 0 because the package has melodies.
    EXPECT_EQ(ReadString(stage.Store, kPanelKey, "Effect"), std::string("\x05\x73", 2));
    EXPECT_EQ(ReadInteger(stage.Store, kPanelKey, "UseCustomPlaylist"), 0);

    // The next opening shows what was saved, changes included.
    {
        ConfigPanel panel(package, stage.Store, 1, stage.Diagnostics);
        panel.Settings().SetSeconds(42);
        panel.Settings().ChooseSize(ItemSize::Stretch);
        EXPECT_TRUE(panel.Save());
    }
    ConfigPanel reopened(package, stage.Store, 1, stage.Diagnostics);
    EXPECT_EQ(reopened.Settings().Seconds(), 42);
    EXPECT_EQ(reopened.Settings().Stretch().size, ItemSize::Stretch);
}

TEST(ConfigPanel, UnreadableSettingsAreReportedAndNeverOverwritten)
{
    PanelStage stage;
    const std::string package = stage.Write(PanelContents());
    // Writing one value makes the values file exist. It is then searched for because the test does
    // not fix its subfolder.
    stage.Store.WriteValues(kPanelKey, {{"Seconds", int32_t(9)}});
    std::filesystem::path values;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(stage.Folder / "settings"))
        if (entry.path().filename() == FileSettingsStore::kValuesFileName)
            values = entry.path();
    ASSERT_FALSE(values.empty());

    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    for (const Case& c : {
             Case{"a value of the wrong type",
                  [&] {
                      // A separate store writes Seconds as a string where the panel expects an
                      // integer.
                      FileSettingsStore fresh(stage.Folder / "settings", stage.Diagnostics);
                      fresh.WriteValues(kPanelKey, {{"Seconds", std::string("nine")}});
                  }},
             Case{"a file that does not parse", [&] { std::ofstream(values, std::ios::trunc) << "\x01garbage\n"; }},
         }) {
        c.spoil();
        // The snapshot is taken after spoiling, so the comparison shows that the failed Save left
        // the file untouched.
        const std::string before = ReadFile(values);
        FileSettingsStore store(stage.Folder / "settings", stage.Diagnostics);
        ConfigPanel panel(package, store, 1, stage.Diagnostics);
        EXPECT_NE(panel.SettingsProblem(), "") << c.what;
        // With the settings unreadable, the panel falls back to the package header's 5 seconds.
        EXPECT_EQ(panel.Settings().Seconds(), 5) << c.what << ": the package's value";
        panel.Settings().SetSeconds(77);
        EXPECT_FALSE(panel.Save()) << c.what;
        EXPECT_EQ(ReadFile(values), before) << c.what;
    }
}

TEST(ConfigPanel, WithoutMelodiesTheOwnPlaylistIsChosenAndSaved)
{
    PanelStage stage;
    PackageContents contents = PanelContents();
    contents.Melodies.clear();
    const std::string package = stage.Write(contents);
    // The stored 0 is overridden: with no melodies, the own playlist is chosen, and the save
    // writes 1.
    stage.Store.WriteValues(kPanelKey, {{"UseCustomPlaylist", int32_t(0)}});
    ConfigPanel panel(package, stage.Store, 1, stage.Diagnostics);
    EXPECT_TRUE(panel.Settings().YesNo(SettingNamed("UseCustomPlaylist")));
    ASSERT_TRUE(panel.Save());
    EXPECT_EQ(ReadInteger(stage.Store, kPanelKey, "UseCustomPlaylist"), 1);
}

TEST(ConfigPanel, AddressesOfThePackageOpenOnlyAsWebPages)
{
    PanelStage stage;
    PackageContents contents = PanelContents();
    contents.Texts.WebsiteUrl = "www.example.com";
    contents.Texts.BannerLinkUrl = "file:///etc/passwd";
    ConfigPanel panel(stage.Write(contents), stage.Store, 1, stage.Diagnostics);
    EXPECT_EQ(panel.WebsiteAddress(), "http://www.example.com");
    EXPECT_EQ(panel.BannerAddress(), std::nullopt);
}

TEST(ConfigPanel, PlaylistOpensWithoutEmptyEntriesAndIsSavedBackWhole)
{
    PanelStage stage;
    const std::string package = stage.Write(PanelContents());
    // The empty middle entry is dropped when the panel loads the playlist.
    SaveOwnPlaylist(stage.Store, kPanelTitle, {"/music/a.mp3", "", "/music/b.mid"});
    ConfigPanel panel(package, stage.Store, 1, stage.Diagnostics);
    EXPECT_EQ(panel.LoadPlaylist(), (std::vector<std::string>{"/music/a.mp3", "/music/b.mid"}));
    panel.SavePlaylist({"/music/b.mid"});
    EXPECT_EQ(LoadOwnPlaylist(stage.Store, kPanelTitle), (std::vector<std::string>{"/music/b.mid"}));

    // A playlist that cannot be read stays as it is.
    std::filesystem::path values;
    // The playlist's values file is the one inside a folder named "PlayList".
    for (const auto& entry : std::filesystem::recursive_directory_iterator(stage.Folder / "settings"))
        if (entry.path().filename() == FileSettingsStore::kValuesFileName &&
            entry.path().parent_path().filename() == "PlayList")
            values = entry.path();
    ASSERT_FALSE(values.empty());
    // One good line and one line that is not a value make the whole playlist unreadable. Loading
    // gives an empty list, saving leaves the file as written, and the diagnostics mention the
    // playlist.
    std::ofstream(values, std::ios::trunc) << "item0=str:%2Fmusic%2Fb.mid\nnot a value\n";
    FileSettingsStore fresh(stage.Folder / "settings", stage.Diagnostics);
    ConfigPanel again(package, fresh, 1, stage.Diagnostics);
    EXPECT_TRUE(again.LoadPlaylist().empty());
    again.SavePlaylist({"/music/c.wav"});
    EXPECT_EQ(ReadFile(values), "item0=str:%2Fmusic%2Fb.mid\nnot a value\n");
    EXPECT_NE(stage.Diagnostics.str().find("playlist"), std::string::npos);
}

TEST(ConfigPanel, TenThousandPlaylistEntriesRoundTrip)
{
    PanelStage stage;
    const std::string package = stage.Write(PanelContents());
    std::vector<std::string> entries;
    for (int i = 0; i < 10000; ++i)
        entries.push_back("/music/track " + std::to_string(i) + ".mp3");
    // The temporary panel is destroyed at the end of this statement. A fresh store then reads the
    // entries back from disk.
    ConfigPanel(package, stage.Store, 1, stage.Diagnostics).SavePlaylist(entries);
    FileSettingsStore fresh(stage.Folder / "settings", stage.Diagnostics);
    EXPECT_EQ(ConfigPanel(package, fresh, 1, stage.Diagnostics).LoadPlaylist(), entries);
}

TEST(ConfigPanel, UnreadablePackageThrows)
{
    PanelStage stage;
    std::ofstream(stage.File("broken.ssp")) << std::string(4096, 'x');
    // Both 4096 bytes of "x" and a missing file make the constructor throw PackageError.
    EXPECT_THROW(ConfigPanel(stage.File("broken.ssp"), stage.Store, 1, stage.Diagnostics), PackageError);
    EXPECT_THROW(ConfigPanel(stage.File("missing.ssp"), stage.Store, 1, stage.Diagnostics), PackageError);
}

}  // namespace
}  // namespace ss::test
