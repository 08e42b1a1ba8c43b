// The show's speed and memory: item-change latency with large photos, the motion loop's frame
// rate, the export's frame rate and the peak memory of a long show.

#include "core/bitmap32.h"
#include "core/random.h"
#include "package/package_writer.h"
#include "platform/export/allocator_tuning.h"
#include "platform/export/export_platform.h"
#include "platform/export/export_runner.h"
#include "show/motion_loop.h"
#include "show/picture_layer.h"
#include "show/show.h"
#include "show/show_state.h"

#include "photo.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace ss {
namespace {

using Clk = std::chrono::steady_clock;

// Every folder the benchmarks make goes when the process that made it ends: the packages, the
// settings and the export's frames. A forked child ends with _exit, so it removes its own.
class TempDirs {
public:
    ~TempDirs() { RemoveOwn(); }
    std::string Make()
    {
        std::string pattern = "/tmp/bench_show_XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp");
        dirs_.push_back({getpid(), pattern});
        return pattern;
    }
    void RemoveOwn()
    {
        std::error_code ignored;
        for (const auto& [maker, dir] : dirs_)
            if (maker == getpid())
                std::filesystem::remove_all(dir, ignored);
        std::erase_if(dirs_, [](const auto& d) { return d.first == getpid(); });
    }

private:
    std::vector<std::pair<pid_t, std::string>> dirs_;
};

TempDirs& Temps()
{
    static TempDirs dirs;
    return dirs;
}

std::string TempDir()
{
    return Temps().Make();
}

std::string WriteShow(const std::string& jpeg, int items, int seconds, int effectSpeed, bool motion)
{
    PackageContents c;
    c.Header.Seconds = seconds;
    c.Header.EffectSpeed = effectSpeed;
    c.Header.BackgroundColour1 = 0x00202020;
    c.Header.BackgroundColour2 = 0x00604020;
    c.Header.ExitESC = true;
    c.Header.MotionDrift = c.Header.MotionRotate = motion;
    c.Texts.DefaultEffects = std::string(1, char(115));  // a cross-fade
    for (int i = 0; i < items; ++i) {
        PackageContents::Item item;
        item.Record.Extension = ".JPG";
        item.Blob.Data = jpeg;
        c.Items.push_back(item);
    }
    const std::string path = TempDir() + "/show.pkg";
    WritePackage(c, "", path);
    return path;
}

// Notes the wall-clock time of the last frame presented after Arm(): at an item change that is
// the transition's first frame (the worker then sleeps until its next one is due).
class TimingPlatform final : public ExportPlatform {
public:
    TimingPlatform(int w, int h) : ExportPlatform(w, h, 1, TempDir(), log_) {}
    void Arm() { presented_.reset(); }
    std::optional<Clk::time_point> Presented() const { return presented_; }
    void Present(int, const Bitmap32&) override { presented_ = Clk::now(); }

private:
    std::ostringstream log_;
    std::optional<Clk::time_point> presented_;
};

struct RunningShow {
    RunningShow(TimingPlatform& platform, const std::string& package) : Platform(platform)
    {
        LaunchOptions o;
        o.Mode = RunMode::Saver;
        o.PackagePath = package;
        Window = std::make_unique<Show>(platform.Services(), o);
        Window->FormCreate();
        platform.RunUntil(0);
    }
    ~RunningShow()
    {
        Window->ActClose();
        for (int i = 0; i < 1000 && !Window->Terminated(); ++i)
            Platform.RunUntil(Platform.GetClock().MsClock() + 10);
    }
    uint32_t NextTick() { return Window->State().ItemStartTime + Window->State().TimerInterval; }

    TimingPlatform& Platform;
    std::unique_ptr<Show> Window;
};

// Item timer tick to the first transition frame on screen, 24-megapixel JPEGs on a 1080p screen.
// The display time lets the next picture be decoded ahead, as it would in a running show.
void BM_ItemChangeLatency(benchmark::State& state)
{
    static const std::string package = WriteShow(EncodePhoto(6000, 4000, true), 4, 5, 10, false);
    TuneAllocatorForLargePictures();  // as the programs do at start
    TimingPlatform platform(1920, 1080);
    RunningShow show(platform, package);
    for (auto _ : state) {
        platform.RunUntil(platform.GetClock().MsClock() + 1000);  // the last transition is over
        const uint32_t tick = show.NextTick();
        // The frame timer runs while the picture is on screen, as a window's would.
        for (uint32_t t = platform.GetClock().MsClock(); int32_t(tick - 1 - t) > 16; t += 16) {
            platform.RunUntil(t);
            platform.FrameTick();
        }
        platform.RunUntil(tick - 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        platform.Arm();
        const auto start = Clk::now();
        platform.RunUntil(tick);
        if (!platform.Presented())
            throw std::runtime_error("no frame");
        state.SetIterationTime(std::chrono::duration<double>(*platform.Presented() - start).count());
    }
}
BENCHMARK(BM_ItemChangeLatency)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// One software frame of the slide zoom with drift and rotation: a 3:2 photo fitted to the screen.
void BM_MotionFrame(benchmark::State& state)
{
    const int W = int(state.range(0)), H = int(state.range(1));
    Bitmap32 background(W, H), frame(W, H);
    background.Clear(0xFF203040);
    Rect pictureRect{(W - H * 3 / 2) / 2, 0, (W + H * 3 / 2) / 2, H};
    Bitmap32 picture(H * 3 / 2, H);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.SetPixel(x, y, Argb(255, x & 255, y & 255, (x ^ y) & 255));
    picture.Mode = DrawMode::Blend;
    picture.Filter = StretchFilter::Linear;
    const Bitmap32 layer = BuildPictureLayer(picture, pictureRect, false, true);
    Random random(1);
    MotionState m;
    const MotionFlags flags{true, true};
    BeginMotion(m, pictureRect, H, flags, random, 0);
    uint32_t now = 0;
    for (auto _ : state) {
        now += 16;
        UpdateMotion(m, now % 5000, 5000);
        DrawMotionFrame(frame, background, layer, m, pictureRect, flags);
        benchmark::DoNotOptimize(frame.Bits());
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MotionFrame)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// The offline export at 1080p: a motion show with 2-megapixel photos, PNG frames included.
void BM_ExportFrames(benchmark::State& state)
{
    static const std::string package = WriteShow(EncodePhoto(1800, 1200, true), 3, 2, 10, true);
    const std::string out = TempDir();
    ExportOptions o;
    o.PackagePath = package;
    o.Dir = out;
    o.Seconds = 4;
    o.Fps = 10;
    o.SettingsDir = TempDir();
    std::ostringstream err;
    for (auto _ : state)
        if (RunExport(o, err) != 0)
            throw std::runtime_error(err.str());
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()) * 40, benchmark::Counter::kIsRate);
    std::filesystem::remove_all(out);
}
BENCHMARK(BM_ExportFrames)->Unit(benchmark::kMillisecond)->Iterations(2);

// Runs `make` in a child process and returns its result, so that its memory never counts here.
std::string InChild(const std::function<std::string()>& make)
{
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe");
    const pid_t child = fork();
    if (child == 0) {
        const std::string result = make();
        if (write(fds[1], result.data(), result.size()) != ssize_t(result.size()))
            _exit(1);
        _exit(0);
    }
    close(fds[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("child failed");
    return result;
}

// Peak resident memory of a show that goes through all its 12-megapixel photos at 1080p. The
// show runs in a child process so that the figure holds the show alone, not the making of the
// package.
void BM_PeakMemory(benchmark::State& state)
{
    const int items = int(state.range(0));
    const std::string package = InChild([&] { return WriteShow(EncodePhoto(4000, 3000, false), items, 1, 10, true); });
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            TuneAllocatorForLargePictures();  // as the programs do at start
            {
                TimingPlatform platform(1920, 1080);
                RunningShow show(platform, package);
                for (int i = 0; i < items; ++i) {
                    const uint32_t tick = show.NextTick();
                    for (uint32_t t = platform.GetClock().MsClock(); int32_t(tick - t) > 0; t += 250) {
                        platform.RunUntil(t);
                        platform.FrameTick();
                    }
                    platform.RunUntil(tick);
                }
            }
            Temps().RemoveOwn();
            _exit(0);
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("the show failed");
        state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
    }
    std::filesystem::remove_all(std::filesystem::path(package).parent_path());
}
BENCHMARK(BM_PeakMemory)->Arg(50)->Arg(200)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace ss
