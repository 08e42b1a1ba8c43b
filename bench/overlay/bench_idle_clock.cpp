// What a still picture with a clock costs: the real player on a private Xvfb screen of
// 1920x1080 for 30 s, its CPU time read from /proc/PID/stat, against the same picture without a
// clock. The clock wakes the player once a second and redraws its own square only.

#include "common/test_pictures.h"
#include "package/package_writer.h"

#include "e2e/child_process.h"
#include "e2e/xvfb_server.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace ss {
namespace {

using e2e::ChildProcess;

// The Xvfb screen and the still picture share this size.
constexpr int kWidth = 1920, kHeight = 1080;

// Writes a one-picture package into `dir`. With `clock` set, it adds a face and three hand
// pictures as named PNG data. The file name differs by variant.
std::string Package(const std::string& dir, bool clock)
{
    PackageContents c;
    c.Header.Seconds = 600;
    c.Header.BackgroundColour1 = c.Header.BackgroundColour2 = 0x00402010;
    c.Header.ExitESC = true;
    c.Header.HideCalendar = true;
    PackageContents::Item item;
    item.Record.Extension = ".BMP";
    item.Blob.Data = test::SolidBmp(kWidth, kHeight, 0x3070C0);
    c.Items.push_back(item);
    if (clock) {
        // Both 220 x 220 buffers are row-major and start all zero.
        std::vector<uint32_t> face(220 * 220, 0), hand(220 * 220, 0);
        for (int y = 0; y < 220; ++y)
            for (int x = 0; x < 220; ++x) {
                // The disc has radius 105 around (110, 110). For example, (110, 5) lies on its
                // edge and (110, 4) lies outside.
                if ((x - 110) * (x - 110) + (y - 110) * (y - 110) <= 105 * 105)
                    face[size_t(y * 220 + x)] = 0xF0FFFFFF;
                // This draws a bar three pixels wide (x 109..111) from y 15 down to the centre, so
                // it points up. All three hands reuse this one picture.
                if (std::abs(x - 110) <= 1 && y >= 15 && y <= 110)
                    hand[size_t(y * 220 + x)] = 0xFFE63946;
            }
        c.NamedData.push_back({"o:clock:face", test::Png(220, 220, face)});
        for (const char* name : {"o:clock:hand h", "o:clock:hand min", "o:clock:hand sec"})
            c.NamedData.push_back({name, test::Png(220, 220, hand)});
        // The explicit length of 4 keeps the embedded zero bytes, which the C-string constructor
        // alone would stop at.
        c.NamedData.push_back({"o:clock:position", std::string("\x05\0\0\0", 4)});
    }
    const std::string path = dir + (clock ? "/clock.ssp" : "/still.ssp");
    WritePackage(c, "", path);
    return path;
}

// Returns utime plus stime, fields 14 and 15 of /proc/PID/stat, in clock ticks. Parsing starts two
// characters past the last ')', so a command name with spaces or parentheses cannot shift the
// fields. The first field read is then field 3.
long CpuTicks(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(all.substr(all.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15)
            ticks += std::stol(field);
    return ticks;
}

// Percent of one core the player uses over `seconds`, once its first picture has settled.
double IdlePercent(const e2e::XvfbServer& server, const std::string& dir, const std::string& package, int seconds)
{
    // TMPDIR points into the scratch folder, so the player's temporary files go with it when the
    // folder is removed.
    std::vector<std::string> env = server.Environment();
    env.push_back("TMPDIR=" + dir);
    ChildProcess player(
        {SCREENSHOW_BIN_DIR "/screenshow", "/s", "--package", package, "--settings-dir", dir + "/settings"}, env, -1,
        true);
    // The 4 s wait keeps start-up and the first picture's drawing out of the measured window.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    const long before = CpuTicks(player.Pid());
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const long ticks = CpuTicks(player.Pid()) - before;
    // Dividing by the measured wall time rather than `seconds` accounts for the sleep overrunning.
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    player.Signal(SIGTERM);
    player.Wait(std::chrono::seconds(5));
    // Ticks over CLK_TCK gives CPU seconds. For example, 30 ticks at 100 per second over 30 s is
    // 0.3 s, which is 1 %.
    return 100.0 * double(ticks) / double(sysconf(_SC_CLK_TCK)) / elapsed;
}

void BM_IdleStillPicture(benchmark::State& state)
{
    if (!e2e::OnPath("Xvfb")) {
        state.SkipWithError("needs Xvfb");
        return;
    }
    e2e::XvfbServer server(kWidth, kHeight);
    char pattern[] = "/tmp/bench_idle_clock_XXXXXX";
    if (!server.Started() || !mkdtemp(pattern)) {
        state.SkipWithError("no X server or scratch folder");
        return;
    }
    // mkdtemp has replaced the XXXXXX in `pattern` with the created folder's name.
    const std::string dir = pattern;
    const bool clock = state.range(0) != 0;
    const std::string package = Package(dir, clock);
    double percent = 0;
    for (auto _ : state) {
        percent = IdlePercent(server, dir, package, 30);
        // Only the 30 s window is reported as the iteration's time, because the settling wait and
        // shutdown would otherwise count.
        state.SetIterationTime(30);
    }
    // With a single iteration, this is that run's figure.
    state.counters["cpu_percent"] = percent;
    std::filesystem::remove_all(dir);
}
// Arg 0 is the picture without a clock and Arg 1 is with one. Each run takes over half a minute,
// hence a single iteration.
BENCHMARK(BM_IdleStillPicture)
    ->ArgName("clock")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace ss
