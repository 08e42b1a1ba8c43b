// Time to compose one frame of every effect at 1920x1080 and 3840x2160: mean and longest frame
// of a transition, measured from one shown frame to the next, the first one from the worker's
// start. As in the show, the worker gets the pictures of the transition before it (the engine
// keeps them), so the figures hold what a running show does, not fresh memory's page faults.
// The worker runs on the benchmark's own thread; virtual time moves 25 ms per frame, so a
// 1000 ms transition shows its whole course in about 40 frames. Frame-counted effects are cut
// short after 40 frames.
// max_ms and mean_ms are the process's processor time, so that other work on a shared machine
// does not count: all a frame costs, on however many cores (under `taskset -c 0`, one). The
// worker_ figures are the worker thread's own processor time: with a second core free, about
// what the viewer waits, as the helper draws its rows meanwhile. The wall_ figures are what the
// viewer waits with the cores the process has, others' work included; noisy when shared.

#include "core/clock.h"
#include "core/queue_invoker.h"
#include "core/random.h"
#include "trans/effect_catalogue.h"
#include "trans/trans_engine.h"
#include "trans/trans_thread.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>

namespace ss {
namespace {

constexpr uint32_t kFrameCostMs = 25;
constexpr int kFrameLimit = 40;

// Sleeps return at once and only move the virtual time.
class SteppedClock final : public Clock {
public:
    uint32_t MsClock() override { return now_; }
    void Sleep(uint32_t ms) override { now_ += ms; }
    void Advance(uint32_t ms) { now_ += ms; }

private:
    uint32_t now_ = 0;
};

struct Stamp {
    double Cpu, Worker, Wall;
};

double Ms(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

Stamp Now()
{
    return {Ms(CLOCK_PROCESS_CPUTIME_ID), Ms(CLOCK_THREAD_CPUTIME_ID), Ms(CLOCK_MONOTONIC)};
}

Stamp Since(const Stamp& from, const Stamp& to)
{
    return {to.Cpu - from.Cpu, to.Worker - from.Worker, to.Wall - from.Wall};
}
Stamp Max(const Stamp& a, const Stamp& b)
{
    return {std::max(a.Cpu, b.Cpu), std::max(a.Worker, b.Worker), std::max(a.Wall, b.Wall)};
}
Stamp Sum(const Stamp& a, const Stamp& b)
{
    return {a.Cpu + b.Cpu, a.Worker + b.Worker, a.Wall + b.Wall};
}

Bitmap32 Noise(int w, int h, uint64_t seed)
{
    Bitmap32 b(w, h);
    Random r(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, r.NextU32() | 0xFF000000);
    return b;
}

// One transition of `effect`; returns the worker's pictures for the next one.
TransPictures PlayTransition(int effect, const Bitmap32& newPic, const Bitmap32& oldPic, TransPictures kept,
                             const std::function<void(Stamp frame)>& onFrame)
{
    SteppedClock clock;
    QueueInvoker invoker(clock);
    TransEngine engine(clock, invoker);
    engine.Flags.TransDuration = 1000;
    int frames = 0;
    Stamp last{};
    auto canvas = [&](const Bitmap32& frame) {
        onFrame(Since(last, Now()));
        benchmark::DoNotOptimize(frame.Bits());
        if (++frames >= kFrameLimit)
            engine.Flags.TransSkip = true;
        clock.Advance(kFrameCostMs);
        last = Now();
    };
    TTransThread worker(engine, effect, canvas, newPic, nullptr, oldPic, std::move(kept));
    engine.Flags.TransNoFinalFrame = true;  // the closing frame is the engine's, not the family's
    last = Now();
    worker.Execute();
    return worker.TakePictures();
}

void FrameTimes(benchmark::State& state, int effect, int w, int h)
{
    const Bitmap32 oldPic = Noise(w, h, 1);
    const Bitmap32 newPic = Noise(w, h, 2);
    TransPictures kept = PlayTransition(effect, newPic, oldPic, {}, [](Stamp) {});
    Stamp longest{}, total{};
    int frames = 0;
    for (auto _ : state) {
        Stamp run{};
        kept = PlayTransition(effect, newPic, oldPic, std::move(kept), [&](Stamp frame) {
            longest = Max(longest, frame);
            run = Sum(run, frame);
            ++frames;
        });
        total = Sum(total, run);
        state.SetIterationTime(run.Cpu / 1000);
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["mean_ms"] = frames ? total.Cpu / frames : 0;
    state.counters["max_ms"] = longest.Cpu;
    state.counters["worker_mean_ms"] = frames ? total.Worker / frames : 0;
    state.counters["worker_max_ms"] = longest.Worker;
    state.counters["wall_mean_ms"] = frames ? total.Wall / frames : 0;
    state.counters["wall_max_ms"] = longest.Wall;
}

const int kRegistered = [] {
    const std::pair<int, int> sizes[] = {{1920, 1080}, {3840, 2160}};
    for (auto [w, h] : sizes) {
        for (int effect = 1; effect <= kEffectCount; ++effect) {
            const std::string name = "Effect" + std::to_string(effect) + "/" + std::to_string(h) + "p";
            benchmark::RegisterBenchmark(name.c_str(), FrameTimes, effect, w, h)
                ->Iterations(3)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    return 0;
}();

}  // namespace
}  // namespace ss
