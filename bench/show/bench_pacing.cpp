// Frame pacing of the real player on a private Xvfb screen of 1920x1080: the frames its windows
// paint (SCREENSHOW_FRAME_LOG) during the motion loop and during the transitions of each effect
// family. At the display's 60 Hz a steady player paints 60 frames a second, each interval one
// refresh: the figures are the rate, the 99th percentile and the longest interval, and the
// intervals off by more than half a refresh (a repeated or a doubled frame). Frames further
// apart than 250 ms belong to different runs of frames (the still picture between two
// transitions paints nothing). BENCH_PACING_SECONDS sets the length of each run (default 20);
// BENCH_PACING_4K=1 makes the screen and the photos 3840x2160.

#include "../online/news_feed.h"
#include "package/package_writer.h"
#include "trans/effect_catalogue.h"

#include "e2e/child_process.h"
#include "e2e/xvfb_server.h"
#include "online/loopback_server.h"
#include "photo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace ss {
namespace {

constexpr double kRefreshMs = 1000.0 / 60;
constexpr double kRunGapMs = 250;

struct ScreenSize {
    int Width, Height;
};

ScreenSize Screen()
{
    const char* s = std::getenv("BENCH_PACING_4K");
    return s && std::atoi(s) > 0 ? ScreenSize{3840, 2160} : ScreenSize{1920, 1080};
}

int RunSeconds()
{
    const char* s = std::getenv("BENCH_PACING_SECONDS");
    return s && std::atoi(s) > 0 ? std::atoi(s) : 20;
}

struct Scene {
    Scene() : Server(Screen().Width, Screen().Height)
    {
        if (!Server.Started())
            throw std::runtime_error("Xvfb did not start");
        char pattern[] = "/tmp/bench_pacing_XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("mkdtemp");
        Dir = pattern;
    }
    ~Scene() { std::filesystem::remove_all(Dir); }

    e2e::XvfbServer Server;
    std::string Dir;
};

// Two photos in turn; `effects` one byte per effect number, none for the motion loop alone.
std::string WriteShow(const std::string& dir, const std::string& effects, bool motion, int seconds,
                      const std::string& feedUrl = "")
{
    PackageContents c;
    c.Header.Seconds = seconds;
    // The speed new shows get (3 s): effects that step at a pace of their own, such as the
    // random patterns, spread their steps over the whole time, and at the slowest speed (15 s)
    // some make fewer steps than the display has refreshes.
    c.Header.EffectSpeed = 5;
    c.Header.BackgroundColour1 = c.Header.BackgroundColour2 = 0;
    c.Header.ExitESC = true;
    c.Header.MotionDrift = c.Header.MotionRotate = motion;
    c.Texts.DefaultEffects = effects;
    c.Texts.RssUrl = feedUrl;
    c.Header.DisableRSS = feedUrl.empty();
    for (const uint32_t mark : {0xC03070u, 0x3070C0u}) {
        PackageContents::Item item;
        item.Record.Extension = ".JPG";
        item.Blob.Data = EncodePhoto(Screen().Width, Screen().Height, true, mark);
        c.Items.push_back(item);
    }
    WritePackage(c, "", dir + "/show.ssp");
    return dir + "/show.ssp";
}

std::vector<double> PaintTimesMs(Scene& scene, const std::string& package, int seconds)
{
    const std::string log = scene.Dir + "/frames.log";
    std::vector<std::string> env = scene.Server.Environment();
    env.push_back("SCREENSHOW_FRAME_LOG=" + log);
    env.push_back("TMPDIR=" + scene.Dir);
    // The feed is on this machine: no proxy of the session in between.
    for (const char* proxy : {"http_proxy=", "HTTP_PROXY=", "https_proxy=", "HTTPS_PROXY="})
        env.push_back(proxy);
    {
        e2e::ChildProcess player(
            {SCREENSHOW_BIN_DIR "/screenshow", "/s", "--package", package, "--settings-dir", scene.Dir + "/settings"},
            env, -1, true);
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        player.Signal(SIGTERM);
        player.Wait(std::chrono::seconds(5));
    }
    std::vector<double> times;
    std::ifstream in(log);
    for (long long ns; in >> ns;)
        times.push_back(double(ns) / 1e6);
    std::filesystem::remove(log);
    // The start-up and the first second settle caches and windows.
    const double from = times.empty() ? 0 : times.front() + 1000;
    std::erase_if(times, [&](double t) { return t < from; });
    return times;
}

void Report(benchmark::State& state, const std::vector<double>& times)
{
    std::vector<double> intervals;
    double runMs = 0;
    int frames = 0, off = 0;
    for (size_t i = 1; i < times.size(); ++i) {
        const double d = times[i] - times[i - 1];
        if (d > kRunGapMs)
            continue;
        intervals.push_back(d);
        runMs += d;
        ++frames;
        off += std::abs(d - kRefreshMs) > kRefreshMs / 2;
    }
    if (intervals.empty()) {
        state.SkipWithError("no frames painted");
        return;
    }
    std::sort(intervals.begin(), intervals.end());
    state.counters["fps"] = frames * 1000.0 / runMs;
    state.counters["p99_ms"] = intervals[std::min(intervals.size() - 1, intervals.size() * 99 / 100)];
    state.counters["max_ms"] = intervals.back();
    state.counters["off_frames"] = off;
    state.counters["frames"] = frames;
}

// `body` in 16 KiB pieces spread evenly over `time`.
test::LoopbackServer::Handler SlowBody(std::string body, std::chrono::milliseconds time)
{
    return [body = std::move(body), time](const test::LoopbackRequest&, test::LoopbackConnection& c) {
        constexpr size_t kPiece = 16 << 10;
        const auto pause = time / int((body.size() + kPiece - 1) / kPiece);
        if (!c.Send("HTTP/1.1 200 OK\r\nContent-Type: application/rss+xml\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n"))
            return;
        for (size_t at = 0; at < body.size(); at += kPiece)
            if (!c.Send(std::string_view(body).substr(at, kPiece)) || !c.Pause(pause))
                return;
    };
}

void Pacing(benchmark::State& state, const std::string& effects, bool motion)
{
    if (!e2e::OnPath("Xvfb")) {
        state.SkipWithError("needs Xvfb");
        return;
    }
    Scene scene;
    const int seconds = RunSeconds();
    const std::string package = WriteShow(scene.Dir, effects, motion, motion ? seconds + 10 : 2);
    std::vector<double> times;
    for (auto _ : state)
        times = PaintTimesMs(scene, package, seconds);
    Report(state, times);
}

std::string FamilyEffects(const EffectFamily& family)
{
    std::string numbers;
    for (const EffectEntry& e : kEffects)
        if (e.Family == &family)
            numbers += char(e.Number);
    return numbers;
}

void BM_MotionPacing(benchmark::State& state)
{
    Pacing(state, "", true);
}
BENCHMARK(BM_MotionPacing)->Iterations(1)->Unit(benchmark::kSecond);

void BM_MotionPacingWhileAFeedDownloads(benchmark::State& state)
{
    if (!e2e::OnPath("Xvfb")) {
        state.SkipWithError("needs Xvfb");
        return;
    }
    Scene scene;
    const int seconds = RunSeconds();
    test::LoopbackServer server;
    const std::string feed = bench::NewsFeed(5000);
    server.Route("/news.xml", SlowBody(feed, std::chrono::seconds(seconds)));
    const std::string package = WriteShow(scene.Dir, "", true, seconds + 10, server.Url("/news.xml"));
    std::vector<double> times;
    for (auto _ : state)
        times = PaintTimesMs(scene, package, seconds);
    Report(state, times);
    if (server.Requests().size() != 1)
        state.SkipWithError("the player did not read its feed");
    state.counters["feed_bytes"] = double(feed.size());
}
BENCHMARK(BM_MotionPacingWhileAFeedDownloads)->Iterations(1)->Unit(benchmark::kSecond);

void RegisterFamilies()
{
    for (const EffectFamily* f : {&kSlides, &kUnfolds, &kLineDrops, &kBoxes, &kEllipses, &kShapes, &kRandomPatterns,
                                  &kSpiralSweeps, &kZooms, &kFades, &kFadeUnfolds}) {
        benchmark::RegisterBenchmark(("BM_TransitionPacing/" + std::string(f->Name)).c_str(),
                                     [f](benchmark::State& state) { Pacing(state, FamilyEffects(*f), false); })
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
}
const bool registered = (RegisterFamilies(), true);

}  // namespace
}  // namespace ss
