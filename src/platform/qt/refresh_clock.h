#pragma once
// The display's refresh on the main thread: one precise timer on the refresh instants of a
// RefreshPacer drives both the frame loop and the painting of the windows. Frames presented
// between two refreshes (the frame loop's, or a transition worker's) are painted at the next
// one, so the screen changes once per refresh and never more often; a lone frame after a quiet
// spell is painted at once. While nothing is running or waiting to be painted the timer is off.
// A paint starts on its instant: the clock sleeps until a margin before it (WakeMargin) and
// waits actively for the rest.

#include "core/refresh_pacer.h"
#include "core/wake_margin.h"
#include "platform/qt/wake_timer.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace ss {

class RefreshClock {
public:
    explicit RefreshClock(double refreshHz);

    // Paints what the windows were given since the last refresh.
    std::function<void()> OnPaint;

    // The frame loop: `onFrame` runs at every refresh, after the painting, while started.
    void StartFrames(const std::function<void()>* onFrame);
    void StopFrames(const std::function<void()>* onFrame);

    // A window has a new frame. True: paint it now (the screen has not changed for a whole
    // period); false: OnPaint comes at the next refresh.
    bool PaintNow();

    // Any thread but the main one: returns once the frames waiting for the next refresh have
    // been painted (at once when none waits), so that a worker makes its next frame for the
    // refresh after the one that shows its last.
    void WaitUntilShown();
    // Any thread but the main one: whether a frame made now would be shown, as when no frame
    // waits for the refresh, or one has been painted since the last yes (the frame waiting
    // may be another monitor's).
    bool FrameWanted();
    // Shutdown: the main thread paints no more; waiting workers go on, now and later.
    void Close();

private:
    static int64_t NowNs();
    void Tick();
    void WaitForInstant(int64_t instantNs);
    int64_t WakeMarginNs() const;
    void SetTimer();
    void TellWorkers(bool painted);

    RefreshPacer pacer_;
    WakeMargin wakeMargin_;
    const bool severalProcessors_;
    WakeTimer timer_;
    std::optional<int64_t> armedNs_;
    std::vector<const std::function<void()>*> frames_;

    std::mutex mutex_;
    std::condition_variable shown_;
    // Under mutex_, for the workers.
    bool frameWaiting_ = false;
    uint64_t paints_ = 0;
    uint64_t paintsWhenWanted_ = 0;
    bool closed_ = false;
};

}  // namespace ss
