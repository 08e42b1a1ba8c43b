#pragma once
// When the windows paint and when the refresh timer is due, apart from the timer itself: the
// decisions of the display's refresh clock, on a time the caller passes in.
//
// A frame handed to the windows is painted at the next refresh instant, so the screen changes
// once per refresh. The instants keep their phase while frames keep coming, whether the frame
// loop runs at every refresh or a transition worker hands its frames over between refreshes: the
// timer firing late does not move them. Only a frame after a quiet spell of a whole period is
// painted at once, and the instants then count from it.

#include "core/refresh_schedule.h"

#include <cstdint>
#include <optional>

namespace ss {

class RefreshPacer {
public:
    explicit RefreshPacer(double refreshHz) : schedule_(refreshHz) {}

    // A window has a new frame. True: paint it now; false: it waits for the refresh.
    bool FrameReady(int64_t nowNs);
    // The frame loop runs at every refresh while started.
    void StartFrames(int64_t nowNs);
    void StopFrames();

    // The timer has fired. True: paint the frames waiting. The frame loop then runs, and
    // EndRefresh follows it.
    bool BeginRefresh();
    void EndRefresh(int64_t nowNs);

    // The instant the timer is set for; none while it is off.
    std::optional<int64_t> Due() const { return due_; }
    // A frame waits for the next refresh.
    bool FrameWaiting() const { return paintWanted_; }

private:
    // The next instant for a frame at `nowNs` while the timer is off.
    int64_t Resume(int64_t nowNs);
    bool Quiet(int64_t nowNs) const { return nowNs - lastPaintNs_ >= int64_t(schedule_.PeriodNs()); }

    RefreshSchedule schedule_;
    std::optional<int64_t> due_;
    bool framesRunning_ = false;
    bool paintWanted_ = false;
    bool inRefresh_ = false;
    int64_t lastPaintNs_ = INT64_MIN / 2;  // the instant of the last paint
};

}  // namespace ss
