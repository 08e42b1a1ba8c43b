// Which way sets the background, by the desktop's name and the display server; the paths and
// URIs every way builds on.

#include "platform/desktop/desktop_background.h"
#include "platform/desktop/gsettings_background.h"
#include "platform/desktop/plasma_background.h"
#include "platform/desktop/root_pixmap_background.h"
#include "platform/desktop/xfconf_background.h"
#include "recording_runner.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace ss {
namespace {

using test::RecordingRunner;

TEST(BackgroundChoice, TheFirstDesktopNameWeKnowDecides)
{
    RecordingRunner runner;
    // Each case gives the desktop names, the X11 display, the expected GSettings schema or null,
    // and the expected class, which is null when no way is built.
    const struct {
        const char* Desktop;
        const char* X11;
        const char* Schema;  // for GSettings ways
        const std::type_info* Way;
    } cases[] = {
        {"GNOME", ":0", "org.gnome.desktop.background", &typeid(GSettingsBackground)},
        {"ubuntu:GNOME", "", "org.gnome.desktop.background", &typeid(GSettingsBackground)},
        {"Budgie:GNOME", ":0", "org.gnome.desktop.background", &typeid(GSettingsBackground)},
        {"X-Cinnamon", ":0", "org.cinnamon.desktop.background", &typeid(GSettingsBackground)},
        {"MATE", ":0", "org.mate.background", &typeid(GSettingsBackground)},
        {"XFCE", ":0", nullptr, &typeid(XfconfBackground)},
        {"KDE", "", nullptr, &typeid(PlasmaBackground)},
        {"i3", ":0", nullptr, &typeid(RootPixmapBackground)},
        {"", ":1", nullptr, &typeid(RootPixmapBackground)},
        {"sway", "", nullptr, nullptr},
        {"", "", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Desktop) + " on '" + c.X11 + "'");
        // The session's third field is left empty.
        const auto way = BackgroundForSession({c.Desktop, c.X11, {}}, runner);
        if (!c.Way) {
            EXPECT_EQ(way, nullptr);
            continue;
        }
        ASSERT_NE(way, nullptr);
        // typeid of the dereferenced pointer gives the dynamic class, so this checks which way was
        // built.
        EXPECT_EQ(typeid(*way), *c.Way);
        if (c.Schema) {
            runner.Commands.clear();
            // Every command fails, so only the first one matters: it must list the keys of the
            // expected schema, which shows which schema the way was built for.
            runner.Answer = [](const std::vector<std::string>&) { return CommandResult{1, {}}; };
            way->Set("/tmp/x.bmp", WallpaperPlacement::Centred);
            ASSERT_FALSE(runner.Commands.empty());
            EXPECT_EQ(runner.Commands[0], (std::vector<std::string>{"gsettings", "list-keys", c.Schema}));
        }
    }
}

TEST(BackgroundChoice, FileUrisAndTheDataFolder)
{
    EXPECT_EQ(FileUri("/home/ann/.local/share/screenshow/Screen Saver Wallpaper.bmp"),
              "file:///home/ann/.local/share/screenshow/Screen%20Saver%20Wallpaper.bmp");
    // Quotes, backslash, line break, '%' and bytes above 0x7F are percent-encoded, while '/' is
    // kept.
    EXPECT_EQ(FileUri("/a'b\"c\\d\ne%/\xC3\xA9"), "file:///a%27b%22c%5Cd%0Ae%25/%C3%A9");

    EXPECT_EQ(ProgramDataFolder("/x/data", "/home/ann"), "/x/data/screenshow");
    // A relative or empty data folder falls back to .local/share under the home folder. With
    // neither one usable, the result is empty.
    EXPECT_EQ(ProgramDataFolder("relative", "/home/ann"), "/home/ann/.local/share/screenshow");
    EXPECT_EQ(ProgramDataFolder("", "/home/ann"), "/home/ann/.local/share/screenshow");
    EXPECT_EQ(ProgramDataFolder(nullptr, nullptr), "");
    EXPECT_EQ(ProgramDataFolder(nullptr, "relative"), "");
}

}  // namespace
}  // namespace ss
