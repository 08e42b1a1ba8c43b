/*
 * Implements a real clock on the steady clock and a virtual clock whose time moves only through
 * AdvanceTo or Advance. The virtual clock keeps its state under one mutex: the time, a busy-worker
 * count and a list of sleepers. Each change of that state notifies the one condition variable that
 * WaitUntilIdle and sleepers wait on.
 */
#include "core/clock.h"

#include <chrono>
#include <thread>

namespace ss {

uint32_t SystemClock::MsClock()
{
    using namespace std::chrono;
    const auto us = duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
    // Rounds to the nearest millisecond, so 1499 µs gives 1 and 1500 gives 2, then keeps the low
    // 32 bits.
    return uint32_t(uint64_t((us + 500) / 1000));
}

void SystemClock::Sleep(uint32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

uint32_t VirtualClock::MsClock()
{
    std::lock_guard lock(mutex_);
    return now_;
}

void VirtualClock::Sleep(uint32_t ms)
{
    if (ms == 0)
        return;
    std::unique_lock lock(mutex_);
    // A list keeps self valid while other sleepers are added and erased.
    auto self = sleepers_.insert(sleepers_.end(), Sleeper{now_ + ms, false});
    --busy_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return self->Released; });
    sleepers_.erase(self);
}

void VirtualClock::WorkerStarted()
{
    std::lock_guard lock(mutex_);
    ++busy_;
}

void VirtualClock::WorkerFinished()
{
    std::lock_guard lock(mutex_);
    --busy_;
    changed_.notify_all();
}

void VirtualClock::WorkerBlocked()
{
    std::lock_guard lock(mutex_);
    --busy_;
    changed_.notify_all();
}

void VirtualClock::WorkerReleased()
{
    std::lock_guard lock(mutex_);
    ++busy_;
}

void VirtualClock::WaitUntilIdle()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return busy_ <= 0; });
}

bool VirtualClock::NextWake(uint32_t& when)
{
    std::lock_guard lock(mutex_);
    bool found = false;
    for (const Sleeper& s : sleepers_) {
        if (s.Released)
            continue;
        // Compares by difference so a wrap is handled: a Wake of 0xFFFFFFF0 comes before a when of
        // 0x10.
        if (!found || int32_t(s.Wake - when) < 0)
            when = s.Wake;
        found = true;
    }
    return found;
}

void VirtualClock::AdvanceTo(uint32_t time)
{
    std::lock_guard lock(mutex_);
    SetTimeLocked(time);
}

void VirtualClock::Advance(uint32_t ms)
{
    std::lock_guard lock(mutex_);
    SetTimeLocked(now_ + ms);
}

void VirtualClock::SetTimeLocked(uint32_t time)
{
    now_ = time;
    for (Sleeper& s : sleepers_) {
        if (!s.Released && Reached(now_, s.Wake)) {
            s.Released = true;
            // The sleeper is counted busy here, under the lock, so WaitUntilIdle cannot return
            // before the released worker runs.
            ++busy_;
        }
    }
    changed_.notify_all();
}

}  // namespace ss
