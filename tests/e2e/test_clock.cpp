// The clock on a real X server: its second hand moves from one screenshot to the next, one
// second later, while the player sleeps in between.

#include "core/geometry.h"
#include "show_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace ss::e2e {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kBlue = 0x2080E0;
constexpr int kFace = 101;

class ClockTest : public ShowTest {};

std::string Solid(int w, int h, uint32_t argb)
{
    return test::Png(w, h, std::vector<uint32_t>(size_t(w * h), argb));
}

// Voluntary context switches of the player's main thread: each wake-up from its event loop.
long MainThreadWakeUps(int pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
            return std::stol(line.substr(line.find(':') + 1));
    return -1;
}

// User and system time of the whole process, in clock ticks.
long CpuTicks(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(all.substr(all.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stol(field);
        if (i == 15)
            stime = std::stol(field);
    }
    return utime + stime;
}

TEST_F(ClockTest, SecondHandMovesOnceASecondWhileThePlayerSleeps)
{
    StartServer();
    PackageContents show = ColourShow(kWidth, kHeight, {kBlue});
    show.Header.HideClock = false;
    std::vector<uint32_t> hand(size_t(kFace * kFace), 0);
    for (int y = 5; y <= 50; ++y)
        for (int x = 49; x <= 51; ++x)
            hand[size_t(y * kFace + x)] = 0xFFFF0000;
    show.NamedData.push_back({"o:clock:face", Solid(kFace, kFace, 0xFFFFFFFF)});
    show.NamedData.push_back({"o:clock:hand sec", test::Png(kFace, kFace, hand)});
    WritePackage(show);
    StartShow({"/s"});

    // The face stands in the centre, (110, 70) to (211, 171).
    const ss::Rect face = MakeRect((kWidth - kFace) / 2, (kHeight - kFace) / 2, kFace, kFace);
    auto clockShown = [&](const ScreenShot& s) {
        return s.Pixel(face.Left + 2, face.Top + 2) == 0xFFFFFF && s.Pixel(2, 2) != 0xFFFFFF;
    };
    ASSERT_TRUE(WaitForScreen(clockShown, 5s)) << "no clock";
    std::this_thread::sleep_for(500ms);  // past the first picture's own frames

    const long wakeUps = MainThreadWakeUps(show_->Pid()), ticks = CpuTicks(show_->Pid());
    const std::optional<ScreenShot> before = TakeScreenShot(server_->Screen(0), scratch_ + "/a.ppm");
    std::this_thread::sleep_for(1000ms);
    const std::optional<ScreenShot> after = TakeScreenShot(server_->Screen(0), scratch_ + "/b.ppm");
    std::this_thread::sleep_for(1500ms);
    const long wakeUpsIn3s = MainThreadWakeUps(show_->Pid()) - wakeUps, ticksIn3s = CpuTicks(show_->Pid()) - ticks;
    ASSERT_TRUE(before && after);

    int changedInFace = 0, changedOutside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (before->Pixel(x, y) != after->Pixel(x, y))
                ++(face.Contains(x, y) ? changedInFace : changedOutside);
    EXPECT_GT(changedInFace, 20) << "the second hand moved";
    EXPECT_EQ(changedOutside, 0);
    // Once a second, not once a display refresh (60 a second): a few wake-ups and little time.
    EXPECT_LT(wakeUpsIn3s, 40);
    EXPECT_LT(ticksIn3s, 30) << "clock ticks of CPU time in 3 s";
}

}  // namespace
}  // namespace ss::e2e
