#pragma once
// Runs transitions on a virtual clock, one hand-over at a time, and records what reaches the
// screen. Pictures are coded so that a frame pixel tells which picture and which pixel of it
// it shows.

#include "core/bitmap32.h"
#include "core/clock.h"
#include "core/queue_invoker.h"
#include "trans/trans_engine.h"

#include <functional>

namespace ss::test {

// Pixel (x, y) of a coded picture: the picture's id in the top byte below alpha, x and y below.
constexpr Color32 Coded(int id, int x, int y)
{
    return 0xFF000000u | Color32(id) << 22 | Color32(x) << 11 | Color32(y);
}
Bitmap32 CodedPicture(int id, int width, int height);

constexpr int kOldId = 1;
constexpr int kNewId = 2;

bool SamePixels(const Bitmap32& a, const Bitmap32& b);

// Virtual time as a 60 Hz display paces a worker: a frame pause lasts until the next refresh.
class DisplayPacedClock final : public ss::Clock {
public:
    explicit DisplayPacedClock(VirtualClock& time) : time_(time) {}
    uint32_t MsClock() override { return time_.MsClock(); }
    void Sleep(uint32_t ms) override { time_.Sleep(ms); }
    void FramePause(uint32_t ms) override;
    void WorkerStarted() override { time_.WorkerStarted(); }
    void WorkerFinished() override { time_.WorkerFinished(); }
    void WorkerBlocked() override { time_.WorkerBlocked(); }
    void WorkerReleased() override { time_.WorkerReleased(); }

private:
    VirtualClock& time_;
};

// What a worker's frame pauses last: the time the effect asks for, or until a display's refresh.
enum class Pacing { Own, Display };

class TransHarness {
public:
    VirtualClock Clock;
    DisplayPacedClock Display{Clock};
    QueueInvoker Invoker{Clock};
    TransEngine Engine;

    Bitmap32 NewPic;
    Bitmap32 OldPic;
    Bitmap32 LastFrame;
    uint32_t LastFrameTime = 0;
    int Frames = 0;
    int Completions = 0;
    // Virtual time each shown frame costs, as if drawing took that long.
    uint32_t FrameCost = 0;
    // Runs on the main thread after each frame is recorded.
    std::function<void(const Bitmap32& frame)> OnShown;

    TransHarness(int newWidth, int newHeight, int oldWidth, int oldHeight, Pacing pacing = Pacing::Own);
    // A test that stopped halfway leaves a worker waiting for its hand-over: end it the way
    // a closing show does, or the engine would wait for it forever.
    ~TransHarness();

    bool Start(int effect, int duration);
    // Lets the worker run until its next wake-up would be after `time`.
    void RunUntil(uint32_t time);
    // Until the completion action has run; false if the worker got stuck.
    bool RunToEnd();

private:
    // One hand-over or one wake-up; false when there is none (within `limit` if limited).
    bool Step(bool limited, uint32_t limit);
};

}  // namespace ss::test
