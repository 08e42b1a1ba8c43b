#include "platform/qt/qt_timers.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace ss {

QtShowTimer::QtShowTimer(std::function<void()> onTick)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, std::move(onTick));
}

void QtShowTimer::Start(uint32_t intervalMs)
{
    timer_.start(std::chrono::milliseconds(intervalMs));
}

void QtShowTimer::Stop()
{
    timer_.stop();
}

// Screens that report no rate get 60 Hz; the period stays within 4 .. 100 ms.
static int FramePeriodMs(double refreshHz)
{
    if (!(refreshHz > 0))
        refreshHz = 60;
    return std::clamp(int(std::lround(1000.0 / refreshHz)), 4, 100);
}

QtFrameTimer::QtFrameTimer(std::function<void()> onFrame, double refreshHz)
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(FramePeriodMs(refreshHz));
    QObject::connect(&timer_, &QTimer::timeout, std::move(onFrame));
}

void QtFrameTimer::Start()
{
    if (!timer_.isActive())
        timer_.start();
}

void QtFrameTimer::Stop()
{
    timer_.stop();
}

QtTimers::QtTimers()
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        refreshHz_ = screen->refreshRate();
}

int64_t QtTimers::UnixTimeMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::unique_ptr<ShowTimer> QtTimers::CreateTimer(std::function<void()> onTick)
{
    return std::make_unique<QtShowTimer>(std::move(onTick));
}

std::unique_ptr<FrameTimer> QtTimers::CreateFrameTimer(std::function<void()> onFrame)
{
    return std::make_unique<QtFrameTimer>(std::move(onFrame), refreshHz_);
}

} // namespace ss
