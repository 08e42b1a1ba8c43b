#include "core/refresh_pacer.h"

namespace ss {

bool RefreshPacer::FrameReady(int64_t nowNs)
{
    if (inRefresh_ || due_) {
        paintWanted_ = true;
        return false;
    }
    if (Quiet(nowNs)) {
        schedule_.Restart(nowNs);
        lastPaintNs_ = nowNs;
        return true;
    }
    paintWanted_ = true;
    due_ = Resume(nowNs);
    return false;
}

void RefreshPacer::StartFrames(int64_t nowNs)
{
    framesRunning_ = true;
    if (!inRefresh_ && !due_)
        due_ = Resume(nowNs);
}

void RefreshPacer::StopFrames()
{
    framesRunning_ = false;
    if (!paintWanted_)
        due_.reset();
}

// The instant the timer fired for is the one painted, however late it fired: the next one is a
// period after it, not after the moment the paint happened.
bool RefreshPacer::BeginRefresh()
{
    inRefresh_ = true;
    const bool paint = paintWanted_;
    if (paint && due_)
        lastPaintNs_ = *due_;
    paintWanted_ = false;
    due_.reset();
    return paint;
}

void RefreshPacer::EndRefresh(int64_t nowNs)
{
    inRefresh_ = false;
    if (framesRunning_ || paintWanted_)
        due_ = schedule_.Next(nowNs);
}

int64_t RefreshPacer::Resume(int64_t nowNs)
{
    if (Quiet(nowNs))
        schedule_.Restart(nowNs);
    return schedule_.After(nowNs);
}

}  // namespace ss
