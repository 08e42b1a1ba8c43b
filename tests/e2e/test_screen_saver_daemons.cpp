// The real screen-saver daemons run the demo show: xscreensaver with a private ~/.xscreensaver
// selecting our hack, and mate-screensaver with the theme entry install-saver writes. Each is
// activated on a private X server, shows the demo's pictures, and ends our process, which leaves
// no temporary folder, when deactivated.
//
// The daemons refuse to run hacks as root (xscreensaver) or run theme programs only from their
// own folders (mate-screensaver): xscreensaver runs as an unprivileged user here, and the MATE
// test needs the installed package's link in /usr/libexec/xscreensaver (scripts/package-test.sh
// runs it after installing the package). With SCREENSHOW_INSTALLED=1 both run the installed
// player, else xscreensaver runs a copy of the one built here.

#include "child_process.h"
#include "render/decode/picture_decoder.h"
#include "screen_shot.h"
#include "xvfb_server.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace ss::e2e {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kWidth = 320, kHeight = 240;
constexpr uid_t kNobody = 65534;
constexpr char kDemoShow[] = SCREENSHOW_BUILD_DIR "/demo/demo.show";

// What a picture looks like from afar: the mean colour of each cell of an 8 x 6 grid. Close
// enough to tell the demo's pictures from each other and from a black or foreign screen, far
// enough not to mind the slow drift of a picture or a few pixels of a caption.
using Signature = std::array<std::array<int, 3>, 48>;

template <typename PixelAt>
Signature SignatureOf(int width, int height, PixelAt rgb)
{
    Signature s{};
    std::array<int, 48> counts{};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t cell = size_t(y * 6 / height * 8 + x * 8 / width);
            const uint32_t c = rgb(x, y);
            s[cell][0] += int(c >> 16 & 0xFF);
            s[cell][1] += int(c >> 8 & 0xFF);
            s[cell][2] += int(c & 0xFF);
            ++counts[cell];
        }
    for (size_t i = 0; i < s.size(); ++i)
        for (int& channel : s[i])
            channel /= std::max(counts[i], 1);
    return s;
}

int Distance(const Signature& a, const Signature& b)
{
    int sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int c = 0; c < 3; ++c)
            sum += std::abs(a[i][size_t(c)] - b[i][size_t(c)]);
    return sum / int(a.size() * 3);
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Processes whose command line mentions `text` (the private folder of one test).
std::vector<int> ProcessesMentioning(const std::string& text)
{
    std::vector<int> pids;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::string cmdline = ReadAll(entry.path() / "cmdline");
        for (char& c : cmdline)
            if (c == '\0')
                c = ' ';
        if (cmdline.find(text) != std::string::npos)
            pids.push_back(std::stoi(name));
    }
    return pids;
}

bool Installed()
{
    return std::getenv("SCREENSHOW_INSTALLED") && std::string(std::getenv("SCREENSHOW_INSTALLED")) == "1";
}

class DaemonTest : public ::testing::Test {
protected:
    // Skips unless the X tools, `tools` and the demo show are there. `owner`: who runs the daemon.
    void Prepare(const std::vector<std::string>& tools, const std::string& package, bool unprivileged)
    {
        if (!HaveXTools())
            GTEST_SKIP() << "Xvfb, xdotool or ImageMagick's import is missing";
        for (const std::string& tool : tools)
            if (!OnPath(tool))
                GTEST_SKIP() << tool << " is missing: apt-get install " << package;
        if (!fs::exists(kDemoShow))
            GTEST_SKIP() << "the demo show is not built (it needs ImageMagick's convert)";
        asNobody_ = unprivileged && ::geteuid() == 0;
        if (unprivileged && ::geteuid() == 0 && !OnPath("setpriv"))
            GTEST_SKIP() << "setpriv is missing (util-linux): the daemon must not run as root";

        std::string pattern = (fs::temp_directory_path() / "ss-daemon-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        home_ = pattern;
        fs::create_directories(home_ / "run");
        fs::permissions(home_ / "run", fs::perms::owner_all);
        fs::permissions(home_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
        fs::copy_file(kDemoShow, home_ / "demo.show");
        if (!Installed())
            fs::copy_file(SCREENSHOW_BIN_DIR "/screenshow", home_ / "screenshow");
        ReferenceFrames();
        server_ = std::make_unique<XvfbServer>(kWidth, kHeight);
        ASSERT_TRUE(server_->Started());
    }

    void TearDown() override
    {
        daemon_.reset();
        for (int pid : home_.empty() ? std::vector<int>{} : ProcessesMentioning(home_.string()))
            ::kill(pid, SIGKILL);
        server_.reset();
        std::error_code ignored;
        if (!home_.empty())
            fs::remove_all(home_, ignored);
    }

    // The files the daemon's user works with belong to it.
    void HandOver()
    {
        if (!asNobody_)
            return;
        for (const auto& entry : fs::recursive_directory_iterator(home_))
            if (::lchown(entry.path().c_str(), kNobody, kNobody) != 0)
                FAIL() << "cannot hand " << entry.path() << " over";
        ASSERT_EQ(::chown(home_.c_str(), kNobody, kNobody), 0);
    }

    std::vector<std::string> Environment() const
    {
        std::vector<std::string> env = server_->Environment();
        env.insert(env.end(), {"HOME=" + home_.string(), "TMPDIR=" + (home_ / "run").string(),
                               "XDG_RUNTIME_DIR=" + (home_ / "run").string()});
        return env;
    }

    std::vector<std::string> AsDaemonUser(std::vector<std::string> argv) const
    {
        if (asNobody_)
            argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
        return argv;
    }

    // Every frame of the demo's first minute, a quarter of a second apart, from the export.
    void ReferenceFrames()
    {
        const fs::path frames = home_ / "frames";
        const std::string player = Installed() ? "screenshow" : SCREENSHOW_BIN_DIR "/screenshow";
        // A sanitizer build of the player takes a while for it.
        ChildProcess exporter({player, "--package", kDemoShow, "--settings-dir", (home_ / "settings").string(),
                               "--export", frames.string(), "--seconds", "60", "--fps", "4", "--size", "320x240"},
                              {}, -1, true);
        ASSERT_EQ(exporter.Wait(120s), 0);
        for (const auto& entry : fs::directory_iterator(frames)) {
            const std::string png = ReadAll(entry.path());
            DecodeResult r = DecodePicture({reinterpret_cast<const uint8_t*>(png.data()), png.size()}, ".png");
            ASSERT_TRUE(r) << r.Error();
            const Bitmap32& b = r->Picture;
            references_.push_back(SignatureOf(b.Width(), b.Height(), [&](int x, int y) { return b.Pixel(x, y); }));
        }
        fs::remove_all(frames);
        fs::remove_all(home_ / "settings");
    }

    // How far the screen is from the nearest frame of the demo.
    int DistanceToDemo()
    {
        const std::optional<ScreenShot> shot = TakeScreenShot(server_->Screen(0), (home_ / "shot.ppm").string());
        if (!shot)
            return 1000;
        const Signature s = SignatureOf(shot->Width, shot->Height, [&](int x, int y) { return shot->Pixel(x, y); });
        int best = 1000;
        for (const Signature& r : references_)
            best = std::min(best, Distance(s, r));
        return best;
    }

    // Whether the demo is on screen within the next seconds: a transition, whose effect is
    // drawn at random, may be under way at first.
    bool ShowsDemo(std::chrono::seconds within)
    {
        const auto deadline = std::chrono::steady_clock::now() + within;
        int best = 1000;
        do {
            best = std::min(best, DistanceToDemo());
            if (best <= kSameDistance)
                return true;
            std::this_thread::sleep_for(250ms);
        } while (std::chrono::steady_clock::now() < deadline);
        ADD_FAILURE() << "the screen is " << best << " away from every frame of the demo";
        return false;
    }

    bool PlayerRuns() { return !ProcessesMentioning("--package " + home_.string()).empty(); }
    bool WaitUntilPlayerEnds(std::chrono::seconds within)
    {
        const auto deadline = std::chrono::steady_clock::now() + within;
        while (PlayerRuns() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(100ms);
        return !PlayerRuns();
    }
    // For a player that does not end: whether a signal is pending, and where each thread waits.
    std::string PlayerState()
    {
        std::string state;
        for (int pid : ProcessesMentioning("--package " + home_.string())) {
            const fs::path proc = "/proc/" + std::to_string(pid);
            std::istringstream status(ReadAll(proc / "status"));
            state += "\npid " + std::to_string(pid) + ":";
            for (std::string line; std::getline(status, line);)
                if (line.starts_with("State") || line.starts_with("SigPnd") || line.starts_with("ShdPnd") ||
                    line.starts_with("SigBlk") || line.starts_with("SigCgt"))
                    state += " " + line;
            std::error_code ignored;
            for (const auto& task : fs::directory_iterator(proc / "task", ignored)) {
                std::string name = ReadAll(task.path() / "comm");
                if (!name.empty() && name.back() == '\n')
                    name.pop_back();
                state += "\n  " + name + " waits in " + ReadAll(task.path() / "wchan");
            }
        }
        return state;
    }
    bool TemporaryFolderLeft() const
    {
        for (const auto& entry : fs::directory_iterator(home_ / "run"))
            if (entry.path().filename().string().starts_with("screenshow"))
                return true;
        return false;
    }

    static constexpr int kSameDistance = 12;  // mean difference of a channel in a cell, 0..255

    fs::path home_;
    bool asNobody_ = false;
    std::vector<Signature> references_;
    std::unique_ptr<XvfbServer> server_;
    std::unique_ptr<ChildProcess> daemon_;
};

// Activated, xscreensaver runs the hack in a window of its own and lends it to us; ~28 s later it
// raises that window, which must not hide the show.
TEST_F(DaemonTest, XScreensaverPlaysTheDemoUntilDeactivated)
{
    Prepare({"xscreensaver", "xscreensaver-command"}, "xscreensaver", true);
    if (IsSkipped() || HasFatalFailure())
        return;
    const std::string player = Installed() ? "screenshow" : (home_ / "screenshow").string();
    std::ofstream(home_ / ".xscreensaver")
        << "mode:\t\tone\nselected:\t0\ncycle:\t\t0:00:00\nlock:\t\tFalse\n"
           "splash:\t\tFalse\nfade:\t\tFalse\nunfade:\t\tFalse\n"
           "programs:\t\\\n  \"Screenshow\" "
        << player << " -root --package " << (home_ / "demo.show").string() << "  \\n\n";
    HandOver();
    daemon_ = std::make_unique<ChildProcess>(AsDaemonUser({"xscreensaver", "-no-splash"}), Environment(), -1, true);
    auto command = [&](const char* what) {
        return RunTool(AsDaemonUser({"xscreensaver-command", what}), Environment());
    };
    bool activated = false;
    for (int i = 0; i < 50 && !activated; ++i) {
        activated = command("-activate") == 0;
        if (!activated)
            std::this_thread::sleep_for(200ms);
    }
    ASSERT_TRUE(activated) << "xscreensaver did not answer";
    const auto start = std::chrono::steady_clock::now();

    // A machine busy with other tests may take some seconds more to start the player.
    std::this_thread::sleep_until(start + 5s);
    EXPECT_TRUE(ShowsDemo(12s)) << "at 5 s";
    EXPECT_TRUE(PlayerRuns());
    std::this_thread::sleep_until(start + 40s);
    EXPECT_TRUE(ShowsDemo(4s)) << "at 40 s, after xscreensaver raised its window";

    EXPECT_EQ(command("-deactivate"), 0);
    EXPECT_TRUE(WaitUntilPlayerEnds(5s)) << "the player still runs: " << PlayerState();
    EXPECT_FALSE(TemporaryFolderLeft());
    command("-exit");
    daemon_->Wait(5s);
}

// mate-screensaver needs no MATE session, only a session bus: its settings name the theme that
// install-saver wrote for the demo.
TEST_F(DaemonTest, MateScreensaverPlaysAnInstalledShowUntilDeactivated)
{
    if (!fs::exists("/usr/libexec/xscreensaver/screenshow"))
        GTEST_SKIP() << "needs the installed package: mate-screensaver runs theme programs only from its own "
                        "folders (scripts/package-test.sh runs this test)";
    Prepare({"mate-screensaver", "mate-screensaver-command", "dbus-daemon", "gsettings"}, "mate-screensaver", false);
    if (IsSkipped() || HasFatalFailure())
        return;
    std::vector<std::string> env = Environment();
    env.insert(env.end(), {"XDG_DATA_HOME=" + (home_ / "data").string(),
                           "XDG_CONFIG_HOME=" + (home_ / "config").string(), "GSETTINGS_BACKEND=dconf"});
    ASSERT_EQ(
        RunTool({SCREENSHOW_BIN_DIR "/screenshow-pack", "install-saver", (home_ / "demo.show").string(), "--user"},
                env),
        0);
    ASSERT_TRUE(fs::exists(home_ / "data/applications/screensavers/screenshow-demo.desktop"));

    // A session bus of the test's own; the daemon and the settings meet on it.
    const std::string busFile = (home_ / "bus").string();
    ASSERT_EQ(RunTool({"sh", "-c", "dbus-daemon --session --fork --print-address=1 --print-pid=1 > " + busFile}, env),
              0);
    std::istringstream bus(ReadAll(busFile));
    std::string address;
    int busPid = 0;
    bus >> address >> busPid;
    ASSERT_GT(busPid, 0);
    struct StopBus {
        int Pid;
        ~StopBus() { ::kill(Pid, SIGTERM); }
    } stopBus{busPid};
    for (std::string& e : env)
        if (e.starts_with("DBUS_SESSION_BUS_ADDRESS="))
            e = "DBUS_SESSION_BUS_ADDRESS=" + address;
    for (const auto& [key, value] :
         {std::pair{"mode", "single"}, std::pair{"themes", "['screensavers-screenshow-demo']"},
          std::pair{"lock-enabled", "false"}})
        ASSERT_EQ(RunTool({"gsettings", "set", "org.mate.screensaver", key, value}, env), 0) << key;

    daemon_ =
        std::make_unique<ChildProcess>(std::vector<std::string>{"mate-screensaver", "--no-daemon"}, env, -1, true);
    bool activated = false;
    for (int i = 0; i < 50 && !activated; ++i) {
        activated = RunTool({"mate-screensaver-command", "--activate"}, env) == 0 && PlayerRuns();
        if (!activated)
            std::this_thread::sleep_for(200ms);
    }
    ASSERT_TRUE(activated) << "mate-screensaver did not start the show";
    std::this_thread::sleep_for(3s);
    EXPECT_TRUE(ShowsDemo(6s));

    EXPECT_EQ(RunTool({"mate-screensaver-command", "--deactivate"}, env), 0);
    EXPECT_TRUE(WaitUntilPlayerEnds(5s)) << "the player still runs";
    EXPECT_FALSE(TemporaryFolderLeft());
    RunTool({"mate-screensaver-command", "--exit"}, env);
    daemon_->Wait(5s);
}

}  // namespace
}  // namespace ss::e2e
