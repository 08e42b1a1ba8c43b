#pragma once
// A single-shot timer on the main thread's event loop, set for an instant of the steady clock.
// On Linux it is a timerfd the event loop watches, and fires within microseconds of the instant
// (one wake, no rounding); elsewhere it is Qt's precise timer, which counts whole milliseconds:
// it may fire up to a millisecond early, and the caller waits the rest.

#include <QSocketNotifier>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

namespace ss {

class WakeTimer {
public:
    explicit WakeTimer(std::function<void()> onWake);
    ~WakeTimer();
    WakeTimer(const WakeTimer&) = delete;
    WakeTimer& operator=(const WakeTimer&) = delete;

    // `instantNs` on the steady clock; an instant already past fires at once.
    void WakeAt(int64_t instantNs);
    void Stop();

private:
    void Fired();

    std::function<void()> onWake_;
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer timer_;
};

}  // namespace ss
