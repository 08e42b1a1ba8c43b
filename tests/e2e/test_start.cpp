// Starting without a display or with a package that cannot be read: a clear message and exit
// status 1, not a crash.

#include "child_process.h"
#include "show_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace ss::e2e {
namespace {

using namespace std::chrono_literals;

TEST(StartTest, MissingDisplayIsReportedWithStatusOne)
{
    if (::access(SCREENSHOW_BIN_DIR "/screenshow", X_OK) != 0)
        GTEST_SKIP() << "screenshow is not built";
    for (const char* display : {"DISPLAY=", "DISPLAY=:4711"}) {
        ChildProcess show({SCREENSHOW_BIN_DIR "/screenshow", "/s"},
                          {display, "QT_QPA_PLATFORM=", "WAYLAND_DISPLAY=", "XSCREENSAVER_WINDOW="});
        EXPECT_EQ(show.Wait(5s), 1) << display;
    }
}

class BadPackageTest : public ShowTest {};

TEST_F(BadPackageTest, ShowsErrorBoxAndEndsWithStatusOne)
{
    StartServer();
    packagePath_ = scratch_ + "/broken.ssp";
    std::ofstream(packagePath_, std::ios::binary) << std::string(4096, 'x');
    StartShow({"/s"});
    ASSERT_EQ(RunTool({"xdotool", "search", "--sync", "--onlyvisible", "--name", "Screen Saver"},
                      server_->Environment()),
              0)
        << "no message box";
    EXPECT_FALSE(show_->Wait(300ms)) << "the box waits for the user";
    Key("Return");
    EXPECT_EQ(show_->Wait(3s), 1);
}

} // namespace
} // namespace ss::e2e
