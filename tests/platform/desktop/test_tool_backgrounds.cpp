// XFCE and KDE Plasma, by the command lines they would run; GSettings' quoting.

#include "platform/desktop/gsettings_background.h"
#include "platform/desktop/plasma_background.h"
#include "platform/desktop/xfconf_background.h"
#include "recording_runner.h"

#include <gtest/gtest.h>

#include <map>

namespace ss {
namespace {

using test::RecordingRunner;
using Args = std::vector<std::string>;

// xfconf as a map of properties, the way xfconf-query reads and writes it.
struct FakeXfconf {
    // Maps property path to value, ordered, which fixes the order of the -l listing.
    std::map<std::string, std::string> Properties;
    bool DropWrites = false;

    // Tells commands apart by their argument count. Four ending in -l list the properties, five
    // read the property at a[4], and ten write a[9] to a[4]. Any other command succeeds and prints
    // nothing.
    CommandResult operator()(const Args& a)
    {
        if (a.size() == 4 && a[3] == "-l") {
            std::string out;
            for (const auto& [p, v] : Properties)
                out += p + "\n";
            return {0, out};
        }
        if (a.size() == 5)
            return Properties.count(a[4]) ? CommandResult{0, Properties[a[4]] + "\n"} : CommandResult{1, {}};
        // With DropWrites set, a write still reports success, so only a read-back can notice it.
        if (a.size() == 10 && !DropWrites)
            Properties[a[4]] = a[9];
        return {0, {}};
    }
};

TEST(XfconfBackground, EveryKnownAndEveryConnectedMonitorGetsThePictureAndItsStyle)
{
    FakeXfconf xfconf;
    // Two workspaces of one monitor are already known, and the connected HDMI-1 has no property
    // yet.
    xfconf.Properties = {{"/backdrop/screen0/monitorVirtual1/workspace0/last-image", "/old.png"},
                         {"/backdrop/screen0/monitorVirtual1/workspace1/last-image", "/old.png"},
                         {"/backdrop/screen0/monitorVirtual1/workspace0/color-style", "0"}};
    RecordingRunner runner;
    runner.Answer = [&](const Args& a) { return xfconf(a); };
    XfconfBackground xfce(runner, {"HDMI-1"});
    const std::string file = "/home/ann/.local/share/screenshow/Screen Saver Wallpaper.bmp";
    EXPECT_EQ(xfce.Set(file, WallpaperPlacement::Stretched), "");

    EXPECT_EQ(runner.Commands[0], (Args{"xfconf-query", "-c", "xfce4-desktop", "-l"}));
    // All three places get the file as last-image and image-style 3 for Stretched; Centred later
    // gives 1.
    for (const char* monitor :
         {"monitorVirtual1/workspace0", "monitorVirtual1/workspace1", "monitorHDMI-1/workspace0"}) {
        const std::string base = std::string("/backdrop/screen0/") + monitor + "/";
        EXPECT_EQ(xfconf.Properties[base + "last-image"], file) << monitor;
        EXPECT_EQ(xfconf.Properties[base + "image-style"], "3") << monitor;
    }
    // The property of the monitor that is new is created with -n and typed as a string.
    const Args setImage = {
        "xfconf-query", "-c", "xfce4-desktop", "-p", "/backdrop/screen0/monitorHDMI-1/workspace0/last-image",
        "-n",           "-t", "string",        "-s", file};
    EXPECT_NE(std::find(runner.Commands.begin(), runner.Commands.end(), setImage), runner.Commands.end());

    EXPECT_EQ(xfce.Set(file, WallpaperPlacement::Centred), "");
    EXPECT_EQ(xfconf.Properties["/backdrop/screen0/monitorHDMI-1/workspace0/image-style"], "1");
}

TEST(XfconfBackground, AWriteThatDoesNotStickOrNoToolIsReported)
{
    FakeXfconf xfconf;
    xfconf.DropWrites = true;
    RecordingRunner runner;
    runner.Answer = [&](const Args& a) { return xfconf(a); };
    EXPECT_NE(XfconfBackground(runner, {"eDP-1"}).Set("/x.bmp", WallpaperPlacement::Centred), "");

    // Status -1 for every command means the tool is missing, and Set must report it.
    runner.Answer = [](const Args&) { return CommandResult{-1, {}}; };
    EXPECT_NE(XfconfBackground(runner, {"eDP-1"}).Set("/x.bmp", WallpaperPlacement::Centred), "");
    // Only the four-argument -l listing fails, and no monitor is connected, so there is nowhere to
    // write.
    runner.Answer = [](const Args& a) { return CommandResult{a.size() == 4 ? 1 : 0, {}}; };
    EXPECT_NE(XfconfBackground(runner, {}).Set("/x.bmp", WallpaperPlacement::Centred), "")
        << "no monitor known and none connected";
}

TEST(PlasmaBackground, OneScriptOverDBusWhatsoeverThePath)
{
    RecordingRunner runner;
    PlasmaBackground plasma(runner);
    // A hostile folder name: quotes, a backslash, a line break, script text.
    const std::string file = "/home/x\"); evil(\"\\\n/Screen Saver Wallpaper.bmp";
    EXPECT_EQ(plasma.Set(file, WallpaperPlacement::Centred), "");
    ASSERT_EQ(runner.Commands.size(), 1u);
    const Args& call = runner.Commands[0];
    ASSERT_EQ(call.size(), 7u);
    // The script is the seventh argument. The six before it are the fixed dbus-send call to
    // plasmashell's evaluateScript.
    EXPECT_EQ(Args(call.begin(), call.end() - 1),
              (Args{"dbus-send", "--session", "--print-reply", "--dest=org.kde.plasmashell", "/PlasmaShell",
                    "org.kde.PlasmaShell.evaluateScript"}));
    const std::string script = call[6];
    ASSERT_TRUE(script.starts_with("string:"));
    // The path reaches the script only as a file URI, where quotes, backslash and line break are
    // percent-encoded, so evil(" cannot appear.
    EXPECT_NE(script.find("writeConfig(\"Image\", \"" + FileUri(file) + "\")"), std::string::npos) << script;
    // Centred maps to FillMode 6, and Stretched maps to 0.
    EXPECT_NE(script.find("writeConfig(\"FillMode\", 6)"), std::string::npos);
    EXPECT_EQ(script.find("evil(\""), std::string::npos) << "the path leaked into the script";
    EXPECT_NE(PlasmaBackground::Script(file, WallpaperPlacement::Stretched).find("\"FillMode\", 0)"),
              std::string::npos);

    // A failing dbus-send means no plasmashell answered, and Set must report it.
    runner.Answer = [](const Args&) { return CommandResult{1, {}}; };
    EXPECT_NE(plasma.Set(file, WallpaperPlacement::Centred), "") << "no plasmashell answered";
}

TEST(GSettingsQuoting, AnyStringSurvivesTheWayThereAndBack)
{
    for (const std::string s :
         {"plain", "it's", "say \"hi\"", "back\\slash", "line\nbreak\ttab", "\xC3\xA9t\xC3\xA9", ""}) {
        // The quoted form must fit on one line and parse back to the same string with the newline
        // gsettings prints after it.
        const std::string quoted = GVariantString(s);
        EXPECT_EQ(quoted.find('\n'), std::string::npos);
        EXPECT_EQ(ParseGVariantString(quoted + "\n"), s) << quoted;
    }
    // gsettings prints a string holding a single quote in double quotes.
    EXPECT_EQ(ParseGVariantString("\"it's\"\n"), "it's");
    // '' is the empty string. Empty or unclosed input, unquoted text, a non-string value and a
    // closing quote escaped by a backslash are all rejected.
    EXPECT_EQ(ParseGVariantString("''"), "");
    for (const char* bad : {"", "'", "'open", "plain", "@as []", "'a\\'"})
        EXPECT_FALSE(ParseGVariantString(bad)) << bad;
}

}  // namespace
}  // namespace ss
