// The frame loop: while a picture is on screen, its monitor is redrawn whenever a component has
// something new for it (the slide zoom every refresh, a GIF frame when it is due, a clock once a
// second), and so is any other monitor whose overlays change. When nothing changes the loop
// sleeps until the next item.

#include "show/show_state.h"

#include "core/blit.h"
#include "core/clock.h"
#include "show/services/display.h"
#include "show/services/timers.h"
#include "trans/trans_engine.h"

#include <cstdlib>

namespace ss {

namespace {

bool Earlier(uint32_t a, uint32_t b)
{
    return int32_t(a - b) < 0;
}

}  // namespace

void ShowState::PresentShown(int m)
{
    Services.Screens.Present(m, ShownFrame[size_t(m)]);
}

void ShowState::StartFrameLoop()
{
    if (TransRunning())
        return;
    const uint32_t now = Time.MsClock();
    ForEachComponent([&](ShowComponent& c) { c.OnPictureShown(Picture, now); });
    FrameLoopRunning = true;
    PictureSettled = false;
    // The first frame comes at the next refresh, whatever the components ask for afterwards.
    WakeTimer->Stop();
    if (!RefreshWanted) {
        RefreshWanted = true;
        RefreshTimer->Start();
    }
}

void ShowState::StopFrameLoop()
{
    if (FrameLoopRunning && !(Trans && Trans->Flags.TransAbort)) {
        if (PictureSettled)
            KeepAsBackground(Picture.Monitor);
        else
            RunFrame(true);
    }
    FrameLoopRunning = false;
    PictureSettled = false;
    WakeTimer->Stop();
    RefreshWanted = false;
    RefreshTimer->Stop();
}

// One frame of the loop. A finishing frame is the last one of the picture: it stays on screen
// and becomes the next transition's old picture, without the animated overlays.
void ShowState::RunFrame(bool finishing)
{
    if (!FrameLoopRunning)
        return;
    const uint32_t now = Time.MsClock();
    const int pm = Picture.Monitor;
    if (pm >= 0 && !PictureSettled) {
        Bitmap32& frame = ShownFrame[size_t(pm)];
        ShowComponent* drawer = nullptr;
        for (auto& c : Components)
            if (c->DrawPicture(frame, now, finishing)) {
                drawer = c.get();
                break;
            }
        if (drawer) {
            ForEachComponent([&](ShowComponent& c) { c.DrawLayers(frame, pm); });
            // A frame that stays until the next item is kept for the next transition now, so that
            // the item change need not draw it once more.
            if (finishing || !drawer->NextFrameAt(pm, now)) {
                PreviousFrame[size_t(pm)].AssignOpaque(frame);
                PictureSettled = !finishing;
                if (finishing)
                    KeepAsBackground(pm);
            }
            ForEachComponent([&](ShowComponent& c) { c.OnFrame(frame, pm, now); });
            PresentShown(pm);
        } else if (!finishing) {
            // Nothing moves the picture: what the item change composed stays. The frame on
            // screen may carry animated overlays, which must not stay.
            const bool composed = ScreenBuffer.Width() == frame.Width() && ScreenBuffer.Height() == frame.Height();
            PreviousFrame[size_t(pm)].AssignOpaque(composed ? ScreenBuffer : frame);
            PictureSettled = true;
        }
    }
    if (finishing)
        return;
    RedrawOverlaysDue(PictureSettled ? -1 : pm, now);
    ForEachComponent([&](ShowComponent& c) { c.OnFrameTick(now); });

    // A timer that starves under the frame loop must not stall the show.
    if (TimerEnabled && ItemStartTime != 0 &&
        std::abs(int64_t(int32_t(now - ItemStartTime))) > int64_t(TimerInterval) + 100) {
        OnItemTimer();
        return;
    }
    ScheduleFrames(now);
}

// Every frame a transition shows gets the animated overlays of its monitor; the other monitors'
// overlays keep going meanwhile.
void ShowState::TransitionFrameHook(Bitmap32& frame, int m)
{
    const uint32_t now = Time.MsClock();
    ForEachComponent([&](ShowComponent& c) { c.OnFrame(frame, m, now); });
    RedrawOverlaysDue(m, now);
}

// A monitor whose picture stands still shows its kept frame with the overlays drawn anew: the
// parts the overlays covered come back from the kept frame, and only what changed is presented.
void ShowState::RedrawOverlaysDue(int except, uint32_t now)
{
    auto overlayBounds = [&](int m) {
        Rect r;
        ForEachComponent([&](ShowComponent& c) { r = Union(r, c.OverlayBounds(m)); });
        return r;
    };
    for (int m = 0; m < MonitorCount; ++m) {
        const Bitmap32& kept = PreviousFrame[size_t(m)];
        Bitmap32& shown = ShownFrame[size_t(m)];
        if (m == except || kept.Empty())
            continue;
        bool due = false;
        ForEachComponent([&](ShowComponent& c) {
            const auto at = c.NextFrameAt(m, now);
            due = due || (at && !Earlier(now, *at));
        });
        if (!due)
            continue;
        const bool sameSize = shown.Width() == kept.Width() && shown.Height() == kept.Height();
        const Rect before = sameSize ? Intersect(overlayBounds(m), kept.BoundsRect()) : kept.BoundsRect();
        if (sameSize)
            BlitRect(kept, before, shown, before.Left, before.Top);
        else
            shown.Assign(kept);
        ForEachComponent([&](ShowComponent& c) { c.OnFrame(shown, m, now); });
        Services.Screens.PresentChanged(m, shown, Intersect(Union(before, overlayBounds(m)), shown.BoundsRect()));
    }
}

// Runs the loop at every refresh while a frame is due by then, wakes it once for a later frame,
// and lets the platform idle while nothing on screen can change.
void ShowState::ScheduleFrames(uint32_t now)
{
    std::optional<uint32_t> next;
    for (int m = 0; m < MonitorCount; ++m)
        ForEachComponent([&](ShowComponent& c) {
            const auto at = c.NextFrameAt(m, now);
            if (at && (!next || Earlier(*at, *next)))
                next = at;
        });
    const bool refresh = next && !Earlier(now, *next);
    if (refresh != RefreshWanted) {
        RefreshWanted = refresh;
        if (refresh)
            RefreshTimer->Start();
        else
            RefreshTimer->Stop();
    }
    if (next && !refresh)
        WakeTimer->Start(*next - now);
    else
        WakeTimer->Stop();
}

void ShowState::KeepAsBackground(int m)
{
    if (Settings.KeepFrameAsBackground) {
        Backgrounds[size_t(m)].Assign(PreviousFrame[size_t(m)]);
        Picture.BackgroundMonitor = -1;
    }
}

}  // namespace ss
