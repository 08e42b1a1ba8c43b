// The authoring figures: the show exported to a video file, and a show made from a folder.
//   ExportH264/1080p25: `screenshow --export show.mp4` of a show of 1920 x 1280 photos with a 2 s
//     crossfade every 5 s and music, at 1920 x 1080 and 25 fps; counter fps is frames per second of
//     wall time (rendering, sound and the encoder's threads together), cores the CPU time per wall
//     time.
//   ExportPeakMemory/60, /600: the same export for 1 and 10 minutes; counter peak_MB is the
//     program's peak resident memory, which must not grow with the length.
//   NewAndBuild/500: `screenshow-pack new` and `build` over a folder of 500 12-megapixel photos;
//     counters new_s, build_s and build_peak_MB.
// Each run is the real program in a child process, so its memory is its own.

#include "package/package_writer.h"

#include "photo.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace ss {
namespace {

namespace fs = std::filesystem;
using Clk = std::chrono::steady_clock;

std::string TempDir()
{
    std::string pattern = "/tmp/bench_authoring_XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp");
    return pattern;
}

std::string Bin(const char* name)
{
    return std::string(SCREENSHOW_BIN_DIR) + "/" + name;
}

struct ChildRun {
    double WallSeconds = 0;
    double CpuSeconds = 0;
    double PeakMB = 0;
};

// Runs the program with its output thrown away; its time, CPU time and peak memory.
ChildRun Run(const std::vector<std::string>& args)
{
    const auto start = Clk::now();
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr))
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(args[0] + " failed");
    ChildRun r;
    r.WallSeconds = std::chrono::duration<double>(Clk::now() - start).count();
    r.CpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    r.PeakMB = double(usage.ru_maxrss) / 1024.0;
    return r;
}

// Four photos, a 2 s crossfade (effect speed 7) after every 3 s of display, and a minute of music.
const std::string& ExportShow()
{
    static const std::string path = [] {
        const std::string dir = TempDir();
        const std::string music = dir + "/music.mp3";
        const std::string command = "ffmpeg -nostdin -loglevel error -y -f lavfi -i sine=frequency=440:duration=60 "
                                    "-c:a libmp3lame -b:a 128k " +
                                    music;
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("ffmpeg failed");
        PackageContents c;
        c.Header.Seconds = 3;
        c.Header.EffectSpeed = 7;
        c.Header.Loop = true;
        c.Texts.DefaultEffects = std::string(1, char(115));
        for (int i = 0; i < 4; ++i) {
            PackageContents::Item item;
            item.Record.Extension = ".JPG";
            item.Blob.Data = EncodePhoto(1920, 1280, true, 0x102030u * uint32_t(i + 1));
            c.Items.push_back(item);
        }
        PackageContents::Item melody;
        melody.Record.Extension = ".MP3";
        std::ifstream in(music, std::ios::binary);
        melody.Blob.Data.assign(std::istreambuf_iterator<char>(in), {});
        c.Melodies.push_back(melody);
        const std::string package = dir + "/show.pkg";
        WritePackage(c, "", package);
        return package;
    }();
    return path;
}

ChildRun Export(int seconds)
{
    const std::string dir = TempDir();
    const ChildRun r = Run({Bin("screenshow"), "--export", dir + "/show.mp4", "--seconds", std::to_string(seconds),
                            "--size", "1920x1080", "--fps", "25", "--package", ExportShow(), "--settings-dir", dir});
    fs::remove_all(dir);
    return r;
}

void BM_ExportH264(benchmark::State& state)
{
    constexpr int kSeconds = 30;
    for (auto _ : state) {
        const ChildRun r = Export(kSeconds);
        state.counters["fps"] = kSeconds * 25 / r.WallSeconds;
        state.counters["cores"] = r.CpuSeconds / r.WallSeconds;
    }
}
BENCHMARK(BM_ExportH264)->Name("ExportH264/1080p25")->Unit(benchmark::kSecond)->Iterations(1);

void BM_ExportPeakMemory(benchmark::State& state)
{
    for (auto _ : state)
        state.counters["peak_MB"] = Export(int(state.range(0))).PeakMB;
}
BENCHMARK(BM_ExportPeakMemory)->Name("ExportPeakMemory")->Arg(60)->Arg(600)->Unit(benchmark::kSecond)->Iterations(1);

// 500 camera photos of 4000 x 3000 in a folder: eight different ones, each copied many times.
void BM_NewAndBuild(benchmark::State& state)
{
    const int photos = int(state.range(0));
    const std::string dir = TempDir();
    fs::create_directories(dir + "/photos");
    std::vector<std::string> distinct;
    for (int i = 0; i < 8; ++i)
        distinct.push_back(EncodePhoto(4000, 3000, true, 0x204060u * uint32_t(i + 1)));
    for (int i = 0; i < photos; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/photos/IMG_%04d.jpg", i);
        std::ofstream(dir + name, std::ios::binary) << distinct[size_t(i) % distinct.size()];
    }
    for (auto _ : state) {
        const ChildRun made = Run({Bin("screenshow-pack"), "new", dir + "/photos", "-o", dir + "/show.json"});
        const ChildRun built =
            Run({Bin("screenshow-pack"), "build", dir + "/show.json", "-o", dir + "/show.pkg", "--bare"});
        state.counters["new_s"] = made.WallSeconds;
        state.counters["build_s"] = built.WallSeconds;
        state.counters["build_cores"] = built.CpuSeconds / built.WallSeconds;
        state.counters["build_peak_MB"] = built.PeakMB;
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_NewAndBuild)->Name("NewAndBuild")->Arg(500)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace ss
