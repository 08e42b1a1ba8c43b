/*
 * Keeps the clock and calendar overlays for monitor 0 and drives them from the show's frame hooks.
 * The constructor creates each enabled overlay, keeps ownership in owned_ and puts a raw pointer
 * in a fixed slot of monitor 0's list: slot 0 for the clock, slot 1 for the calendar. provider_ is
 * built over lists_, so lists_ must be declared before it. OnFrame passes each overlay the time
 * since that monitor's previous pass. NextFrameAt turns the earliest NextChange into a moment on
 * the show's clock. OnClose empties the lists before freeing the overlays.
 */
#include "show/components/animated_overlays.h"

#include "core/debug_log.h"
#include "core/local_time.h"
#include "overlay/analog_clock.h"
#include "overlay/calendar.h"
#include "render/text_engine.h"
#include "show/services/timers.h"
#include "show/show_state.h"

#include <algorithm>
#include <exception>

namespace ss {

namespace {

// Monitor 0 gives 1, monitor 1 gives 2, and every later monitor gives 3.
uint8_t ScreenKind(int monitor)
{
    return uint8_t(std::min(monitor + 1, 3));
}

// A wake-up further away than a day is as good as none: the calendar asks again after it.
constexpr int64_t kLongestWaitMs = 26 * 3600 * 1000;

}  // namespace

AnimatedOverlays::AnimatedOverlays(ShowState& show) : show_(show), provider_(show.Pkg, lists_)
{
    const LocalTime now = LocalTimeAt(show.Services.Time.UnixTimeMs());
    // A disabled overlay is destroyed on return and its slot stays null.
    auto keep = [&](std::unique_ptr<TOverlayAnimation> overlay) -> TOverlayAnimation* {
        if (!overlay->Enabled)
            return nullptr;
        owned_.push_back(std::move(overlay));
        return owned_.back().get();
    };
    // Clock and calendar appear on monitor 0 only, the clock first.
    TOverlayAnimations& primary = lists_[0];
    // Both slots exist even when one overlay is missing, so the clock stays at index 0 and the
    // calendar at 1.
    primary.resize(2, nullptr);
    try {
        if (!show.Settings.HideClock)
            primary[0] = keep(std::make_unique<TOverlayAnimationAnalogClock>(provider_, show.Rng));
        // The calendar is made only when the package carries "o:cld:bg" data.
        if (!show.Settings.HideCalendar && provider_.HasData("o:cld:bg"))
            primary[1] = keep(std::make_unique<TOverlayAnimationCalendar>(provider_, show.Rng, show.Services.Text,
                                                                          show.Services.Text.UserCalendar(), now));
    } catch (const std::exception& e) {
        // The package file cannot be read again: the show goes on without these overlays.
        DebugLog(std::string("overlays: ") + e.what());
    }
    // An empty list makes OnFrame, NextFrameAt and OverlayBounds skip monitor 0 entirely.
    if (!primary[0] && !primary[1])
        primary.clear();
}

AnimatedOverlays::~AnimatedOverlays() = default;

void AnimatedOverlays::OnFrame(Bitmap32& frame, int monitor, uint32_t now)
{
    if (monitor < 0 || monitor >= int(lists_.size()) || lists_[size_t(monitor)].empty())
        return;
    std::optional<uint32_t>& last = lastPass_[size_t(monitor)];
    // The first pass gets 0. Otherwise it is the wrapped unsigned difference read as signed,
    // floored at 0: last 1000 and now 1040 give 40, and a now behind last gives 0.
    const int32_t elapsed = last ? std::max<int32_t>(0, int32_t(now - *last)) : 0;
    const LocalTime local = LocalTimeAt(show_.Services.Time.UnixTimeMs());
    for (TOverlayAnimation* overlay : lists_[size_t(monitor)]) {
        if (!overlay)
            continue;
        try {
            // An exception from one overlay is logged, and the remaining overlays are still drawn.
            overlay->Render(frame, ScreenKind(monitor), elapsed, local);
        } catch (const std::exception& e) {
            DebugLog(std::string("overlay: ") + e.what());
        }
    }
    last = now;
}

void AnimatedOverlays::OnItemChanged()
{
    provider_.NotifyAnimations(0);
}

void AnimatedOverlays::OnClose()
{
    for (TOverlayAnimations& list : lists_)
        list.clear();
    // The lists are cleared first, so they never hold pointers to freed overlays.
    owned_.clear();
}

std::optional<uint32_t> AnimatedOverlays::NextFrameAt(int monitor, uint32_t now) const
{
    if (monitor < 0 || monitor >= int(lists_.size()) || lists_[size_t(monitor)].empty())
        return std::nullopt;
    const LocalTime local = LocalTimeAt(show_.Services.Time.UnixTimeMs());
    std::optional<int64_t> next;
    for (const TOverlayAnimation* overlay : lists_[size_t(monitor)])
        if (overlay)
            if (const auto at = overlay->NextChange(local); at && (!next || *at < *next))
                next = at;
    if (!next)
        return std::nullopt;
    // The delay is measured from local time and clamped to 0 through 26 hours. A change 400 ms
    // ahead gives now + 400, and a change already past gives now.
    return now + uint32_t(std::clamp<int64_t>(*next - local.UnixMs, 0, kLongestWaitMs));
}

Rect AnimatedOverlays::OverlayBounds(int monitor) const
{
    Rect r;
    if (monitor >= 0 && monitor < int(lists_.size()))
        for (const TOverlayAnimation* overlay : lists_[size_t(monitor)])
            if (overlay)
                r = Union(r, overlay->Bounds());
    return r;
}

}  // namespace ss
