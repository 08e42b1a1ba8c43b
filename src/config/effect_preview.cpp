/*
 * Runs one-second transition previews that alternate the day and evening samples. A list click
 * aborts any running transition and marks a new one as pending, and the timer starts it once the
 * engine is idle.
 */
#include "config/effect_preview.h"

#include "config/preview_pictures.h"

namespace ss {

EffectPreview::EffectPreview(Clock& clock, MainThreadInvoker& invoker, FrameTarget show)
    : day_(DayPicture()),
      evening_(EveningPicture()),
      engine_(clock, invoker),
      show_(std::move(show))
{}

EffectPreview::~EffectPreview() = default;

void EffectPreview::OnListClick()
{
    engine_.Flags.TransAbort = true;
    pending_ = true;
}

void EffectPreview::OnTimer(int selected)
{
    if (engine_.Flags.TransRunning || !pending_ || selected < 0)
        return;
    pending_ = false;
    const Bitmap32& to = dayNext_ ? day_ : evening_;
    const Bitmap32& from = dayNext_ ? evening_ : day_;
    dayNext_ = !dayNext_;
    // List row 0 is passed as effect 1.
    engine_.StartTransition(show_, to, selected + 1, kDuration, nullptr, from, nullptr);
}

}  // namespace ss
