#include "platform/qt/refresh_clock.h"

#include <algorithm>
#include <chrono>

namespace ss {

RefreshClock::RefreshClock(double refreshHz) : schedule_(refreshHz)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
}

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
    if (!timer_.isActive() && !inTick_) {
        const int64_t now = NowNs();
        RestartIfIdle(now);
        Arm(now);
    }
}

void RefreshClock::StopFrames(const std::function<void()>* onFrame)
{
    std::erase(frames_, onFrame);
    if (frames_.empty() && !paintWanted_)
        timer_.stop();
}

bool RefreshClock::PaintNow()
{
    if (inTick_ || timer_.isActive()) {
        paintWanted_ = true;
        return false;
    }
    const int64_t now = NowNs();
    if (now - lastPaintNs_ >= int64_t(schedule_.PeriodNs())) {
        schedule_.Restart(now);
        lastPaintNs_ = now;
        return true;
    }
    paintWanted_ = true;
    RestartIfIdle(now);
    Arm(now);
    return false;
}

void RefreshClock::RestartIfIdle(int64_t nowNs)
{
    schedule_.Restart(nowNs - lastPaintNs_ < int64_t(schedule_.PeriodNs()) ? lastPaintNs_ : nowNs);
}

// The frame made at the last refresh (or presented since by a worker) goes to the screen first,
// at the refresh instant itself; the frame loop then makes the next one, painted at the next
// refresh. However long a frame takes to make, the screen changes on the schedule.
void RefreshClock::Tick()
{
    const int64_t now = NowNs();
    inTick_ = true;
    if (paintWanted_) {
        paintWanted_ = false;
        lastPaintNs_ = now;
        if (OnPaint)
            OnPaint();
    }
    // A callback may stop its own frames or start others: run over a copy.
    const auto running = frames_;
    for (const auto* onFrame : running)
        if (std::find(frames_.begin(), frames_.end(), onFrame) != frames_.end())
            (*onFrame)();
    inTick_ = false;
    if (!frames_.empty() || paintWanted_)
        Arm(NowNs());
}

void RefreshClock::Arm(int64_t nowNs)
{
    const int64_t wait = std::max<int64_t>(0, schedule_.Next(nowNs) - nowNs);
    timer_.start(std::chrono::milliseconds((wait + 999'999) / 1'000'000));
}

}  // namespace ss
