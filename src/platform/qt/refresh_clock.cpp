#include "platform/qt/refresh_clock.h"

#include "core/processors.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace ss {

RefreshClock::RefreshClock(double refreshHz)
    : pacer_(refreshHz), severalProcessors_(UsableProcessors() >= 2), timer_([this] { Tick(); })
{}

int64_t RefreshClock::NowNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

void RefreshClock::StartFrames(const std::function<void()>* onFrame)
{
    if (std::find(frames_.begin(), frames_.end(), onFrame) != frames_.end())
        return;
    frames_.push_back(onFrame);
    pacer_.StartFrames(NowNs());
    SetTimer();
}

void RefreshClock::StopFrames(const std::function<void()>* onFrame)
{
    std::erase(frames_, onFrame);
    if (frames_.empty()) {
        pacer_.StopFrames();
        SetTimer();
    }
}

bool RefreshClock::PaintNow()
{
    const bool now = pacer_.FrameReady(NowNs());
    SetTimer();
    TellWorkers(false);
    return now;
}

// A paint after the wait began ends it even when another frame is waiting by then (another
// monitor's overlays): the worker's has gone to the screen.
void RefreshClock::WaitUntilShown()
{
    std::unique_lock lock(mutex_);
    const uint64_t paints = paints_;
    shown_.wait(lock, [&] { return !frameWaiting_ || paints_ != paints || closed_; });
}

bool RefreshClock::FrameWanted()
{
    std::lock_guard lock(mutex_);
    const bool wanted = !frameWaiting_ || paints_ != paintsWhenWanted_ || closed_;
    if (wanted)
        paintsWhenWanted_ = paints_;
    return wanted;
}

void RefreshClock::Close()
{
    std::lock_guard lock(mutex_);
    closed_ = true;
    shown_.notify_all();
}

// The frame made at the last refresh (or presented since by a worker) goes to the screen first,
// at the refresh instant itself; the frame loop then makes the next one, painted at the next
// refresh. However long a frame takes to make, the screen changes on the schedule.
void RefreshClock::Tick()
{
    if (armedNs_)
        WaitForInstant(*armedNs_);
    armedNs_.reset();
    const bool paint = pacer_.BeginRefresh();
    if (paint && OnPaint)
        OnPaint();
    TellWorkers(paint);
    // A callback may stop its own frames or start others: run over a copy.
    const auto running = frames_;
    for (const auto* onFrame : running)
        if (std::find(frames_.begin(), frames_.end(), onFrame) != frames_.end())
            (*onFrame)();
    pacer_.EndRefresh(NowNs());
    SetTimer();
}

void RefreshClock::SetTimer()
{
    const std::optional<int64_t> due = pacer_.Due();
    if (due == armedNs_)
        return;
    armedNs_ = due;
    if (due)
        timer_.WakeAt(*due - WakeMarginNs());
    else
        timer_.Stop();
}

// Waits actively from the wake margin before the instant to the instant itself, so that the paint
// starts on it even where a sleeping thread wakes late. On a single processor the wait would hold
// up the threads that make the frames: there the margin is none.
void RefreshClock::WaitForInstant(int64_t instantNs)
{
    const int64_t wakeNs = instantNs - WakeMarginNs();
    if (NowNs() < wakeNs)
        std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(wakeNs)));
    wakeMargin_.Woke(NowNs() - wakeNs);
    while (NowNs() < instantNs) {
    }
}

int64_t RefreshClock::WakeMarginNs() const
{
    return severalProcessors_ ? wakeMargin_.Ns() : 0;
}

void RefreshClock::TellWorkers(bool painted)
{
    std::lock_guard lock(mutex_);
    paints_ += painted;
    frameWaiting_ = pacer_.FrameWaiting();
    if (!frameWaiting_ || painted)
        shown_.notify_all();
}

}  // namespace ss
