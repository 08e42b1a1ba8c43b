#include "platform/qt/wake_timer.h"

#include <algorithm>
#include <chrono>

#ifdef __linux__
#include <sys/timerfd.h>
#include <unistd.h>
#endif

namespace ss {

namespace {

int64_t NowNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

WakeTimer::WakeTimer(std::function<void()> onWake) : onWake_(std::move(onWake))
{
#ifdef __linux__
    // std::chrono::steady_clock is CLOCK_MONOTONIC on Linux.
    fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Fired(); });
        return;
    }
#endif
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Fired(); });
}

WakeTimer::~WakeTimer()
{
    notifier_.reset();
#ifdef __linux__
    if (fd_ >= 0)
        close(fd_);
#endif
}

void WakeTimer::WakeAt(int64_t instantNs)
{
#ifdef __linux__
    if (fd_ >= 0) {
        // An it_value of zero would disarm the timer: an instant at or before the clock's start
        // is past anyway.
        instantNs = std::max<int64_t>(instantNs, 1);
        itimerspec at{};
        at.it_value.tv_sec = time_t(instantNs / 1'000'000'000);
        at.it_value.tv_nsec = long(instantNs % 1'000'000'000);
        timerfd_settime(fd_, TFD_TIMER_ABSTIME, &at, nullptr);
        return;
    }
#endif
    // The event loop counts whole milliseconds and wakes up to one late: a millisecond early.
    const int64_t wait = std::max<int64_t>(0, instantNs - NowNs() - 1'000'000);
    timer_.start(std::chrono::milliseconds(wait / 1'000'000));
}

void WakeTimer::Stop()
{
#ifdef __linux__
    if (fd_ >= 0) {
        const itimerspec off{};
        timerfd_settime(fd_, 0, &off, nullptr);
        return;
    }
#endif
    timer_.stop();
}

void WakeTimer::Fired()
{
#ifdef __linux__
    if (fd_ >= 0) {
        uint64_t expirations = 0;
        // Nothing to read: the timer was set again or stopped after it fired.
        if (read(fd_, &expirations, sizeof expirations) != ssize_t(sizeof expirations))
            return;
    }
#endif
    onWake_();
}

}  // namespace ss
