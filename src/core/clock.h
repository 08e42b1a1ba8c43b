#pragma once
// The program's millisecond clock: unsigned 32-bit milliseconds that wrap after about 49 days,
// so every comparison of two readings is done on their difference.
//
// Workers sleep through the clock as well. That lets a virtual clock run a worker thread
// deterministically: its sleeps block until the driver moves time past their wake-up, and the
// driver can wait until every worker it times is blocked (asleep, or waiting for the main
// thread) before it looks at their output.

#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>

namespace ss {

class Clock {
public:
    virtual ~Clock() = default;

    virtual uint32_t MsClock() = 0;
    virtual void Sleep(uint32_t ms) = 0;
    // Between two frames of a worker's loop whose frames show the time they are made at: `ms`.
    // A clock that follows a display waits instead until the frame presented last is on
    // screen: the next frame is then made for the next refresh, and none is made in vain.
    virtual void FramePause(uint32_t ms) { Sleep(ms); }
    // Whether a frame a worker presented now would be shown. A clock that follows a display
    // says no while the frame presented last still waits for its refresh: a loop that moves in
    // steps of its own then takes the step without composing a frame nobody would see.
    virtual bool FrameWanted() { return true; }

    // Bookkeeping of the worker threads a virtual clock drives; the system clock ignores it.
    // A worker counts as busy from WorkerStarted (called by the thread that starts it, before
    // the start) until it blocks. WorkerBlocked is called by the worker itself just before it
    // waits for another thread; WorkerReleased by the thread that ends that wait, before the
    // worker can go on, so the driver never sees a released worker as idle.
    virtual void WorkerStarted() {}
    virtual void WorkerFinished() {}
    virtual void WorkerBlocked() {}
    virtual void WorkerReleased() {}
};

// Real time: a monotonic counter in milliseconds, rounded to the nearest, modulo 2^32.
class SystemClock final : public Clock {
public:
    uint32_t MsClock() override;
    void Sleep(uint32_t ms) override;
};

// Time that moves only when the driver says so.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(uint32_t start = 0) : now_(start) {}

    uint32_t MsClock() override;
    // Blocks the calling worker until the time has reached now + ms; 0 returns at once.
    void Sleep(uint32_t ms) override;

    void WorkerStarted() override;
    void WorkerFinished() override;
    void WorkerBlocked() override;
    void WorkerReleased() override;

    // Driver side.
    // Returns when no worker is busy: each is asleep, blocked on another thread, or finished.
    void WaitUntilIdle();
    // The earliest wake-up time of a sleeping worker; false when none sleeps.
    bool NextWake(uint32_t& when);
    // Sets the time (forwards or backwards) and wakes every sleeper whose time has come.
    void AdvanceTo(uint32_t time);
    void Advance(uint32_t ms);

private:
    struct Sleeper {
        uint32_t Wake;
        bool Released;
    };
    void SetTimeLocked(uint32_t time);
    static bool Reached(uint32_t now, uint32_t wake) { return int32_t(now - wake) >= 0; }

    std::mutex mutex_;
    std::condition_variable changed_;
    uint32_t now_;
    int busy_ = 0;
    std::list<Sleeper> sleepers_;
};

}  // namespace ss
