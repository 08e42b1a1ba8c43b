// GSettings for real: gsettings against a private dconf on a private session bus, as the desktop
// has them; and without a session bus, where GSettings drops a write and says it succeeded.

#include "platform/desktop/gsettings_background.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace ss {
namespace {

namespace fs = std::filesystem;

// Asks a shell whether the program can be found, going by the exit status of command -v.
bool OnPath(const std::string& name)
{
    return ProcessRunner().Run({"sh", "-c", "command -v " + name}).Status == 0;
}

// A scratch home and a session bus of its own, gone with the object.
class PrivateSession {
public:
    // If mkdtemp fails, the object stays empty and Started() is false, so the fixture's assertion
    // fails.
    PrivateSession()
    {
        std::string pattern = (fs::temp_directory_path() / "ss-gsettings-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            return;
        home_ = pattern;
        fs::create_directories(home_ / "config");
        fs::create_directories(home_ / "runtime");
        fs::permissions(home_ / "runtime", fs::perms::owner_all);
        // Every program gets the scratch home, config and runtime folders, the dconf backend and
        // an empty DISPLAY.
        base_ = {"HOME=" + home_.string(), "XDG_CONFIG_HOME=" + (home_ / "config").string(),
                 "XDG_RUNTIME_DIR=" + (home_ / "runtime").string(), "GSETTINGS_BACKEND=dconf", "DISPLAY="};
        // The bus's activated dconf service takes the bus's environment: the scratch config.
        const CommandResult bus =
            ProcessRunner(base_).Run({"dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"});
        // --print-address=1 and --print-pid=1 make the forked daemon print its address and then
        // its pid on standard output, read here in that order.
        std::istringstream out(bus.Output);
        out >> address_ >> pid_;
    }
    ~PrivateSession()
    {
        // The daemon was forked, so it is stopped by its pid. Errors from remove_all are ignored
        // so the destructor does not throw.
        if (pid_ > 0)
            ::kill(pid_, SIGTERM);
        std::error_code ignored;
        if (!home_.empty())
            fs::remove_all(home_, ignored);
    }
    bool Started() const { return pid_ > 0 && !address_.empty(); }
    // The environment of programs on this bus, or with none at all.
    std::vector<std::string> Environment(bool withBus) const
    {
        std::vector<std::string> env = base_;
        // disabled: as the bus address leaves programs with no session bus, which is the case the
        // dropped-write test needs.
        env.push_back("DBUS_SESSION_BUS_ADDRESS=" + (withBus ? address_ : std::string("disabled:")));
        return env;
    }
    fs::path Home() const { return home_; }

private:
    fs::path home_;
    std::vector<std::string> base_;
    std::string address_;
    pid_t pid_ = -1;
};

// Returns the value as gsettings prints it, quoted and with a newline, e.g. 'stretched' and "\n".
std::string Get(ProcessRunner& runner, const std::string& schema, const std::string& key)
{
    return runner.Run({"gsettings", "get", schema, key}).Output;
}

class GSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!OnPath("gsettings") || !OnPath("dbus-daemon"))
            GTEST_SKIP() << "gsettings or dbus-daemon is missing (libglib2.0-bin, dbus-daemon)";
        ProcessRunner plain;
        if (plain.Run({"gsettings", "list-keys", "org.gnome.desktop.background"}).Status != 0 ||
            plain.Run({"gsettings", "list-keys", "org.mate.background"}).Status != 0)
            GTEST_SKIP() << "the background schemas are missing (gsettings-desktop-schemas, mate-desktop-common)";
        // The bus is started only after the checks, so a skipped test starts none.
        session_ = std::make_unique<PrivateSession>();
        ASSERT_TRUE(session_->Started()) << "no private session bus";
    }

    std::unique_ptr<PrivateSession> session_;
};

TEST_F(GSettingsTest, GnomeGetsBothPicturesAndTheLayoutAndAnotherProgramReadsThem)
{
    ProcessRunner commands(session_->Environment(true));
    GSettingsBackground gnome(commands, GSettingsBackground::Gnome());
    // The single quote in the file name tests the quoting of the URI that is written.
    const fs::path file = session_->Home() / "data" / "it's Screen Saver Wallpaper.bmp";
    ASSERT_EQ(gnome.Set(file, WallpaperPlacement::Stretched), "");

    ProcessRunner reader(session_->Environment(true));
    const std::string uri = FileUri(file);
    // picture-uri and picture-uri-dark must both hold the same URI.
    EXPECT_EQ(Get(reader, "org.gnome.desktop.background", "picture-uri"), "'" + uri + "'\n");
    EXPECT_EQ(Get(reader, "org.gnome.desktop.background", "picture-uri-dark"), "'" + uri + "'\n");
    EXPECT_EQ(Get(reader, "org.gnome.desktop.background", "picture-options"), "'stretched'\n");
    // The dconf user database appearing under the scratch config shows the write reached the
    // private dconf.
    EXPECT_TRUE(fs::exists(session_->Home() / "config" / "dconf" / "user")) << "not stored in the private dconf";

    ASSERT_EQ(gnome.Set(file, WallpaperPlacement::Centred), "");
    // The Centred placement is stored as 'centered'.
    EXPECT_EQ(Get(reader, "org.gnome.desktop.background", "picture-options"), "'centered'\n");
}

TEST_F(GSettingsTest, MateGetsAPlainPathWhateverItHolds)
{
    ProcessRunner commands(session_->Environment(true));
    GSettingsBackground mate(commands, GSettingsBackground::Mate());
    const fs::path file = session_->Home() / "a \"quoted\" it's \\ folder" / "Screen Saver Wallpaper.bmp";
    ASSERT_EQ(mate.Set(file, WallpaperPlacement::Centred), "");
    ProcessRunner reader(session_->Environment(true));
    // The path is read back through ParseGVariantString, since gsettings may quote a value with
    // quotes and backslashes in another form than a plain '...'.
    EXPECT_EQ(ParseGVariantString(Get(reader, "org.mate.background", "picture-filename")), file.string());
    EXPECT_EQ(Get(reader, "org.mate.background", "picture-options"), "'centered'\n");
}

// Without a session bus gsettings reports success and keeps nothing: the read-back catches it.
TEST_F(GSettingsTest, AWriteDroppedForWantOfASessionBusIsCaught)
{
    ProcessRunner commands(session_->Environment(false));
    // This is the premise: with no bus, gsettings set still exits with 0.
    ASSERT_EQ(
        commands.Run({"gsettings", "set", "org.gnome.desktop.background", "picture-uri", "'file:///x.bmp'"}).Status, 0)
        << "gsettings no longer pretends: this test's premise is gone";
    GSettingsBackground gnome(commands, GSettingsBackground::Gnome());
    const std::string refused = gnome.Set("/tmp/Screen Saver Wallpaper.bmp", WallpaperPlacement::Centred);
    // Set reads back what it wrote, and its message must say the value was not kept.
    EXPECT_NE(refused.find("did not keep"), std::string::npos) << refused;
}

TEST_F(GSettingsTest, ADesktopWithoutTheSchemaSaysSo)
{
    ProcessRunner commands(session_->Environment(true));
    GSettingsBackground missing(commands, {"org.example.no.such.schema", {"picture-uri"}, true});
    // An unknown schema makes Set return a non-empty message.
    EXPECT_NE(missing.Set("/tmp/x.bmp", WallpaperPlacement::Centred), "");
}

}  // namespace
}  // namespace ss
