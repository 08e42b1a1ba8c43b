#pragma once
// The show's timers on QTimer, its clock and the workers' hand-over to the event loop. Every
// callback runs on the main thread.

#include "core/clock.h"
#include "platform/qt/qt_main_thread_invoker.h"
#include "platform/qt/refresh_clock.h"
#include "show/services/timers.h"

#include <QTimer>

#include <functional>

namespace ss {

// One-shot item and panel timers, precise to the millisecond.
class QtShowTimer final : public ShowTimer {
public:
    explicit QtShowTimer(std::function<void()> onTick);
    void Start(uint32_t intervalMs) override;
    void Stop() override;

private:
    QTimer timer_;
};

// Fires once per display refresh while started. Stopped, it costs nothing: an idle show is a
// sleeping process.
class QtFrameTimer final : public FrameTimer {
public:
    QtFrameTimer(std::function<void()> onFrame, RefreshClock& refresh);
    ~QtFrameTimer() override;
    void Start() override;
    void Stop() override;

private:
    std::function<void()> onFrame_;
    RefreshClock& refresh_;
};

// The system's clock, with frame pauses that follow the display's refresh.
class DisplayClock final : public Clock {
public:
    explicit DisplayClock(RefreshClock& refresh) : refresh_(refresh) {}
    uint32_t MsClock() override { return system_.MsClock(); }
    void Sleep(uint32_t ms) override { system_.Sleep(ms); }
    void FramePause(uint32_t ms) override;
    bool FrameWanted() override { return refresh_.FrameWanted(); }

private:
    SystemClock system_;
    RefreshClock& refresh_;
};

class QtTimers final : public Timers {
public:
    // Created on the main thread once the application exists. The frame timer follows the
    // primary screen's refresh rate.
    QtTimers();

    std::unique_ptr<ShowTimer> CreateTimer(std::function<void()> onTick) override;
    std::unique_ptr<FrameTimer> CreateFrameTimer(std::function<void()> onFrame) override;
    Clock& GetClock() override { return clock_; }
    int64_t UnixTimeMs() override;
    MainThreadInvoker& Invoker() override { return invoker_; }

    // The primary screen's refresh, which the windows paint at too.
    RefreshClock& Refresh() { return refresh_; }

    // Shutdown: releases a worker waiting for the main thread (see QtMainThreadInvoker::Close)
    // or for the screen.
    void CloseInvoker()
    {
        invoker_.Close();
        refresh_.Close();
    }

private:
    RefreshClock refresh_;
    DisplayClock clock_{refresh_};
    QtMainThreadInvoker invoker_;
};

}  // namespace ss
