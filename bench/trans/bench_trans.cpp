// Time to compose one transition frame, per effect, at 1920x1080 and 3840x2160: from the end
// of one frame's hand-over to the next (piece steps, BeginFrame, the draws), sleeps excluded.
// The transition runs on the benchmark's own thread, so no thread hand-over is measured.
// A full-frame memcpy is measured in the same run as the yardstick.

#include "core/bitmap32.h"
#include "core/clock.h"
#include "core/queue_invoker.h"
#include "trans/effect_catalogue.h"
#include "trans/trans_engine.h"
#include "trans/trans_thread.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>

namespace ss {
namespace {

// Time moves only by sleeping, and each sleep moves it by a fixed step, so a time-driven
// effect shows about Duration / Step frames however long the frames take to compose.
class SteppingClock final : public Clock {
public:
    uint32_t MsClock() override { return now_; }
    void Sleep(uint32_t) override { now_ += kStep; }
    static constexpr uint32_t kStep = 40;

private:
    uint32_t now_ = 1000;
};

constexpr int kDuration = 2000;

Bitmap32 Picture(int width, int height, uint32_t seed)
{
    Bitmap32 picture(width, height);
    for (int y = 0; y < height; ++y) {
        Color32* row = picture.ScanLine(y);
        for (int x = 0; x < width; ++x)
            row[x] = 0xFF000000u | ((uint32_t(x) * 2654435761u + uint32_t(y) * 40503u + seed) & 0xFFFFFFu);
    }
    return picture;
}

void ComposeFrame(benchmark::State& state)
{
    const int effect = int(state.range(0)), width = int(state.range(1)), height = int(state.range(2));
    const Bitmap32 newPic = Picture(width, height, 1), oldPic = Picture(width, height, 2);
    SteppingClock clock;
    QueueInvoker invoker(clock);  // created on this thread: hand-overs run at once
    TransEngine engine(clock, invoker);
    engine.Flags.TransDuration = kDuration;
    state.SetLabel(std::string(EffectName(effect)));

    using Clock = std::chrono::steady_clock;
    long frames = 0;
    for (auto _ : state) {
        double composing = 0;
        int count = 0;
        auto since = Clock::now();
        FrameHook measure = [&](Bitmap32& frame) {
            composing += std::chrono::duration<double>(Clock::now() - since).count();
            ++count;
            benchmark::DoNotOptimize(frame.Bits());
            since = Clock::now();
        };
        TTransThread worker(engine, effect, nullptr, newPic, measure, oldPic);
        since = Clock::now();
        worker.Execute();
        state.SetIterationTime(composing / count);
        frames += count;
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
}

void FrameCopy(benchmark::State& state)
{
    const int width = int(state.range(0)), height = int(state.range(1));
    const Bitmap32 src = Picture(width, height, 1);
    Bitmap32 dst(width, height);
    for (auto _ : state) {
        std::memcpy(dst.Bits(), src.Bits(), size_t(width) * size_t(height) * sizeof(Color32));
        benchmark::DoNotOptimize(dst.Bits());
        benchmark::ClobberMemory();
    }
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int effect = 1; effect <= kEffectCount; ++effect) {
        b->Args({effect, 1920, 1080});
        b->Args({effect, 3840, 2160});
    }
}

BENCHMARK(FrameCopy)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(ComposeFrame)->Apply(Sizes)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ss
