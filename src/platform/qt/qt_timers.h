#pragma once
// The show's timers on QTimer. Both call back on the main thread.

#include "show/show_platform.h"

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
    QtFrameTimer(std::function<void()> onFrame, double refreshHz);
    void Start() override;
    void Stop() override;

private:
    QTimer timer_;
};

} // namespace ss
