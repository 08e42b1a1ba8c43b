// Starting without a display: a clear message and exit status 1, not a crash.

#include "child_process.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace ss::e2e
