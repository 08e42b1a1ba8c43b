/*
 * Provides the show's timers. QtShowTimer wraps a single-shot precise QTimer. QtFrameTimer
 * registers the address of its callback with a shared RefreshClock, so Start and Stop are matched
 * by that address. DisplayClock passes time and sleeps to SystemClock but paces frames by the
 * refresh. QtTimers owns the RefreshClock, sized to the primary screen.
 */
#include "platform/qt/qt_timers.h"

#include <QGuiApplication>
#include <QScreen>

#include <chrono>

namespace ss {

QtShowTimer::QtShowTimer(std::function<void()> onTick)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    // Connected once; each Start arms the single shot again.
    QObject::connect(&timer_, &QTimer::timeout, std::move(onTick));
}

void QtShowTimer::Start(uint32_t intervalMs)
{
    // Starting a timer that is already running restarts its interval.
    timer_.start(std::chrono::milliseconds(intervalMs));
}

void QtShowTimer::Stop()
{
    timer_.stop();
}

QtFrameTimer::QtFrameTimer(std::function<void()> onFrame, RefreshClock& refresh)
    : onFrame_(std::move(onFrame)),
      refresh_(refresh)
{}

QtFrameTimer::~QtFrameTimer()
{
    // Unregistering here keeps the clock from calling a destroyed function.
    Stop();
}

void QtFrameTimer::Start()
{
    refresh_.StartFrames(&onFrame_);
}

void QtFrameTimer::Stop()
{
    refresh_.StopFrames(&onFrame_);
}

// The refresh sets the pace: a pause of `ms` on top would make the next frame miss the refresh
// it is made for.
void DisplayClock::FramePause(uint32_t /*ms*/)
{
    refresh_.WaitUntilShown();
}

static double PrimaryRefreshHz()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // 0 when there is no primary screen.
    return screen ? screen->refreshRate() : 0;
}

QtTimers::QtTimers() : refresh_(PrimaryRefreshHz())
{}

int64_t QtTimers::UnixTimeMs()
{
    using namespace std::chrono;
    // The wall clock, which can jump, unlike the steady clock RefreshClock uses.
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::unique_ptr<ShowTimer> QtTimers::CreateTimer(std::function<void()> onTick)
{
    return std::make_unique<QtShowTimer>(std::move(onTick));
}

std::unique_ptr<FrameTimer> QtTimers::CreateFrameTimer(std::function<void()> onFrame)
{
    return std::make_unique<QtFrameTimer>(std::move(onFrame), refresh_);
}

}  // namespace ss
