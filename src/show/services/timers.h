#pragma once
// Time for the show: the clock every show timing reads, one-shot timers, the frame timer and
// the hand-over workers use to reach the main thread. All callbacks run on the main thread.

#include <cstdint>
#include <functional>
#include <memory>

namespace ss {

class Clock;
class MainThreadInvoker;

// One-shot: Start(ms) (re)arms it to fire once after ms milliseconds of clock time; Stop()
// disarms it.
class ShowTimer {
public:
    virtual ~ShowTimer() = default;
    virtual void Start(uint32_t intervalMs) = 0;
    virtual void Stop() = 0;
};

// Fires once per display refresh while started. The show stops it when no frame is due before
// the next refresh, so an idle show costs no CPU.
class FrameTimer {
public:
    virtual ~FrameTimer() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
};

class Timers {
public:
    virtual ~Timers() = default;
    virtual std::unique_ptr<ShowTimer> CreateTimer(std::function<void()> onTick) = 0;
    virtual std::unique_ptr<FrameTimer> CreateFrameTimer(std::function<void()> onFrame) = 0;
    virtual Clock& GetClock() = 0;
    // The calendar time the show displays (the clock and the calendar overlays), milliseconds
    // since 1970-01-01 00:00 UTC. It moves with GetClock(): the export counts it from its start
    // time.
    virtual int64_t UnixTimeMs() = 0;
    virtual MainThreadInvoker& Invoker() = 0;
};

}  // namespace ss
