// The configuration mode of the real program: /C (or no mode at all) opens the panel, the keyboard
// walks its tabs, Esc closes it and the settings are stored. A screenshot of every tab is kept
// under build/test-artefacts/config-panel/ for people to look at; nothing compares their pixels.

#include "common/test_pictures.h"
#include "show_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ss::e2e {
namespace {

using namespace std::chrono_literals;

constexpr char kPanelTitle[] = "E2E panel";
// Outside the scratch folder, so the pictures outlive TearDown's delete.
constexpr char kArtefacts[] = SCREENSHOW_BIN_DIR "/../test-artefacts/config-panel";

PackageContents PanelShow()
{
    PackageContents c = ColourShow(64, 48, {0x3060C0});
    c.Texts.SaverTitle = kPanelTitle;
    c.Texts.AboutText = "A show to look at the settings panel with.";
    c.Texts.WebsiteUrl = "www.example.com";
    c.Texts.RssUrl = "http://news.example/feed";
    c.Texts.DefaultEffects = std::string("\x05\x17\x73", 3);
    // Clears the flags that ColourShow sets, so the clock, calendar, RSS and autoupdate start
    // enabled in the panel.
    c.Header.HideClock = c.Header.HideCalendar = c.Header.DisableRSS = c.Header.DisableAutoupdate = false;
    c.Header.AllowCustomPlaylist = true;
    c.Header.MediaUpdatesEnabled = true;
    // A gradient that is not uniform, so the banner shows up in the screenshots. At (30, 10) the
    // colour is 0x102040 + 10*0x100 + 20 = 0x102A54.
    c.Banner =
        test::Bmp(552, 62, [](int x, int y) { return 0x102040u + uint32_t(x / 3) * 0x000100u + uint32_t(y * 2); });
    c.NamedData.push_back({"o:clock:face", test::SolidBmp(4, 4, 0)});
    PackageContents::Item melody;
    melody.Record.Extension = ".MID";
    melody.Blob.Data = "MThd";
    c.Melodies.push_back(melody);
    return c;
}

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ConfigPanelTest : public ShowTest {
protected:
    void WaitForPanel()
    {
        // --sync makes xdotool wait until a visible window with this title exists, so exit status
        // 0 means the panel is mapped.
        ASSERT_EQ(
            RunTool({"xdotool", "search", "--sync", "--onlyvisible", "--name", kPanelTitle}, server_->Environment()), 0)
            << "no panel";
    }
    // The screen with the panel on it, trimmed to the panel, as `name`.png among the artefacts.
    std::string Keep(const std::string& name)
    {
        std::filesystem::create_directories(kArtefacts);
        const std::string whole = scratch_ + "/screen.png";
        const std::string kept = std::string(kArtefacts) + "/" + name + ".png";
        // Without -display, import finds the X server through the DISPLAY in the server's
        // environment.
        EXPECT_EQ(RunTool({"import", "-window", "root", whole}, server_->Environment()), 0);
        // -trim cuts away the uniform border around the panel, and +repage drops the offset the
        // trim leaves, so the PNG holds only the panel.
        EXPECT_EQ(RunTool({"convert", whole, "-trim", "+repage", kept}), 0);
        // Returns the file's bytes so that tabs can be compared. An empty string means no file was
        // read.
        return ReadAll(kept);
    }
};

TEST_F(ConfigPanelTest, KeyboardWalksEveryTabAndEscapeSaves)
{
    StartServer(1, 1024, 768);
    WritePackage(PanelShow());
    StartShow({"/c"});
    WaitForPanel();
    std::this_thread::sleep_for(300ms);  // the first paint

    const std::vector<std::string> tabs = {"general", "position", "effects", "sound", "behavior", "features"};
    std::vector<std::string> shots;
    // The first tab is shot as the panel opens. Each later tab comes from one Ctrl+Tab, and its
    // bytes must differ from the previous tab's, which catches a key that changed nothing.
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (i > 0) {
            Key("ctrl+Tab");
            std::this_thread::sleep_for(300ms);
        }
        shots.push_back(Keep("tab-" + std::to_string(i + 1) + "-" + tabs[i]));
        ASSERT_FALSE(shots.back().empty()) << tabs[i];
        if (i > 0) {
            EXPECT_NE(shots[i], shots[i - 1]) << "Ctrl+Tab brought up " << tabs[i];
        }
    }
    Key("ctrl+Tab");  // back to General, where Alt+D reaches the seconds
    Key("alt+d");
    // Ctrl+A selects the field's text, so typing 4 then 2 replaces it with 42.
    Key("ctrl+a");
    Key("4");
    Key("2");
    Key("Escape");
    // Esc must end the player with status 0 within 5 s, before the stored values are read below.
    EXPECT_EQ(show_->Wait(5s), 0);

    std::string values;
    // The .values file may sit in any subfolder of the settings folder, so the walk is recursive;
    // if there are several, the last one found is kept.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch_ + "/settings"))
        if (entry.path().filename() == ".values")
            values = ReadAll(entry.path());
    EXPECT_NE(values.find("Seconds=int:42\n"), std::string::npos) << values;
    EXPECT_NE(values.find("DisableAutoupdate=int:0\n"), std::string::npos) << "all twenty values";
}

TEST_F(ConfigPanelTest, NoModeLetterOpensThePanelToo)
{
    StartServer(1, 1024, 768);
    WritePackage(PanelShow());
    // No mode argument at all. Return then has to close the panel with status 0.
    StartShow({});
    WaitForPanel();
    Key("Return");
    EXPECT_EQ(show_->Wait(5s), 0);
}

TEST_F(ConfigPanelTest, UnreadablePackageShowsTheErrorBoxAndEndsWithStatusOne)
{
    StartServer(1, 1024, 768);
    packagePath_ = scratch_ + "/broken.ssp";
    // 4096 bytes of 'x' make a file that cannot be read as a package.
    std::ofstream(packagePath_, std::ios::binary) << std::string(4096, 'x');
    StartShow({"/c"});
    ASSERT_EQ(
        RunTool({"xdotool", "search", "--sync", "--onlyvisible", "--name", "Screen Saver"}, server_->Environment()), 0)
        << "no message box";
    Key("Return");
    // Return dismisses the message box, and the player must then exit with status 1.
    EXPECT_EQ(show_->Wait(3s), 1);
}

}  // namespace
}  // namespace ss::e2e
