#include "gallery_clip.h"

#include "core/clock.h"
#include "core/queue_invoker.h"
#include "trans/trans_engine.h"

#include <cmath>
#include <stdexcept>

namespace ss {

namespace {

// Keeps what the screen shows and turns it into frames at the clip's sample times.
class ClipRecorder {
public:
    ClipRecorder(int fps, const Bitmap32& oldPicture, const ClipSink& sink, TransFlags& flags)
        : fps_(fps),
          sink_(sink),
          flags_(flags),
          shown_(oldPicture)
    {
        Emit(shown_);
    }

    // Every sample before `time` sees the frame on screen now.
    void SampleUntil(uint32_t time)
    {
        while (error_.empty() && SampleTime(next_) < time)
            Emit(shown_);
    }

    void Show(const Bitmap32& frame, uint32_t now)
    {
        SampleUntil(now);
        shown_ = frame;
    }

    // The closing frame ends the clip, however soon after the previous sample it came.
    void Close()
    {
        if (error_.empty())
            Emit(shown_);
    }

    int Frames() const { return next_; }
    const std::string& Error() const { return error_; }

private:
    uint32_t SampleTime(int k) const { return uint32_t(std::llround(double(k) * 1000.0 / fps_)); }

    void Emit(const Bitmap32& frame)
    {
        if (sink_(next_, frame, error_)) {
            ++next_;
            return;
        }
        if (error_.empty())
            error_ = "frame " + std::to_string(next_) + " was refused";
        // Nothing more will be written: let the worker end at its next check.
        flags_.TransNoFinalFrame = true;
        flags_.TransAbort = true;
    }

    const int fps_;
    const ClipSink& sink_;
    TransFlags& flags_;
    Bitmap32 shown_;
    int next_ = 0;
    std::string error_;
};

}  // namespace

int RenderEffectClip(const ClipRequest& request, const Bitmap32& oldPicture, const Bitmap32& newPicture,
                     const ClipSink& sink)
{
    VirtualClock clock;
    QueueInvoker invoker(clock);
    TransEngine engine(clock, invoker);
    ClipRecorder recorder(request.Fps, oldPicture, sink, engine.Flags);
    if (!recorder.Error().empty())
        throw std::runtime_error(recorder.Error());
    bool done = false;
    const auto canvas = [&](const Bitmap32& frame) { recorder.Show(frame, clock.MsClock()); };
    if (!engine.StartTransition(canvas, newPicture, request.Effect, request.Duration, nullptr, oldPicture,
                                [&done] { done = true; }))
        throw std::runtime_error("effect " + std::to_string(request.Effect) + " could not be started");
    while (!done) {
        clock.WaitUntilIdle();
        if (invoker.RunPending() > 0)
            continue;
        uint32_t wake = 0;
        // A worker that is neither asleep nor handing over has ended and posted its completion,
        // which the next RunPending runs; no wake-up and nothing pending cannot follow.
        if (!clock.NextWake(wake))
            throw std::logic_error("transition worker neither sleeps nor hands over");
        recorder.SampleUntil(wake);
        clock.AdvanceTo(wake);
    }
    recorder.Close();
    if (!recorder.Error().empty())
        throw std::runtime_error(recorder.Error());
    return recorder.Frames();
}

}  // namespace ss
