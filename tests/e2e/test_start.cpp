// Starting without a display or with a package that cannot be read: a clear message and exit
// status 1, not a crash.

#include "child_process.h"
#include "show_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace ss::e2e {
namespace {

using namespace std::chrono_literals;

TEST(StartTest, MissingDisplayIsReportedWithStatusOne)
{
    // The test is skipped rather than failed when the executable is absent or cannot be run.
    if (::access(SCREENSHOW_BIN_DIR "/screenshow", X_OK) != 0)
        GTEST_SKIP() << "screenshow is not built";
    // Two cases: an empty DISPLAY and a display number that no server is expected to serve; each
    // must end with status 1 within five seconds.
    for (const char* display : {"DISPLAY=", "DISPLAY=:4711"}) {
        // The platform, Wayland and screen saver window variables are emptied so no other route to
        // a display lets the program come up.
        ChildProcess show({SCREENSHOW_BIN_DIR "/screenshow", "/s"},
                          {display, "QT_QPA_PLATFORM=", "WAYLAND_DISPLAY=", "XSCREENSAVER_WINDOW="});
        // The display setting is streamed into the message so a failure names the case.
        EXPECT_EQ(show.Wait(5s), 1) << display;
    }
}

// The export stops between two frames and ends its show as on any other exit.
TEST(StartTest, AnExportStoppedBySignalLeavesNoTemporaryFiles)
{
    if (::access(SCREENSHOW_BIN_DIR "/screenshow", X_OK) != 0)
        GTEST_SKIP() << "screenshow is not built";
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        // mkdtemp replaces the XXXXXX in place and creates the folder, so the template must be a
        // writable array.
        char scratch[] = "/tmp/ss-e2e-export-XXXXXX";
        ASSERT_NE(::mkdtemp(scratch), nullptr);
        const std::string dir = scratch, runtime = dir + "/runtime", frames = dir + "/frames";
        std::filesystem::create_directory(runtime);
        // owner_all leaves only the owner's bits, giving mode 0700.
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        const std::string package = dir + "/show.ssp";
        ss::WritePackage(ColourShow(64, 48, {0x2080E0, 0xE04020}), "", package);
        // 3600 seconds at 5 frames a second is far more than the test waits for, so the export is
        // still running when the signal arrives.
        ChildProcess exporter({SCREENSHOW_BIN_DIR "/screenshow", "--export", frames, "--seconds", "3600", "--fps", "5",
                               "--size", "64x48", "--package", package, "--settings-dir", dir + "/settings"},
                              {"XDG_RUNTIME_DIR=" + runtime}, -1, true);
        // Polls up to 200 times, 25 ms apart (about five seconds), for frame-00002.png, so the
        // signal lands between frames of a running export.
        for (int i = 0; i < 200 && !std::filesystem::exists(frames + "/frame-00002.png"); ++i)
            std::this_thread::sleep_for(25ms);
        ASSERT_TRUE(std::filesystem::exists(frames + "/frame-00002.png")) << "the export did not get going";
        exporter.Signal(signal);
        // The expected status is 128 plus the signal number, for example 143 for SIGTERM (15).
        EXPECT_EQ(exporter.Wait(5s), 128 + signal);
        EXPECT_TRUE(std::filesystem::is_empty(runtime)) << "temporary files left behind";
        std::filesystem::remove_all(dir);
    }
}

// An empty subclass, so these tests run with ShowTest's setup under a name of their own.
class BadPackageTest : public ShowTest {};

TEST_F(BadPackageTest, ShowsErrorBoxAndEndsWithStatusOne)
{
    StartServer();
    packagePath_ = scratch_ + "/broken.ssp";
    // 4096 bytes of 'x' are written where the package should be, so the show cannot read it.
    std::ofstream(packagePath_, std::ios::binary) << std::string(4096, 'x');
    StartShow({"/s"});
    // xdotool's --sync blocks until a visible window titled "Screen Saver" exists; exit status 0
    // means it was found.
    ASSERT_EQ(
        RunTool({"xdotool", "search", "--sync", "--onlyvisible", "--name", "Screen Saver"}, server_->Environment()), 0)
        << "no message box";
    // Wait returning false after 300 ms means the program is still running while the box is open.
    EXPECT_FALSE(show_->Wait(300ms)) << "the box waits for the user";
    Key("Return");
    EXPECT_EQ(show_->Wait(3s), 1);
}

}  // namespace
}  // namespace ss::e2e
