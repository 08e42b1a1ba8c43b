// The frame loop: while a picture is on screen its monitor is redrawn every frame (slide-zoom
// motion or the frames of an animated GIF), until the next item.

#include "show/show_state.h"

#include "core/clock.h"
#include "package/os_version.h"
#include "trans/trans_engine.h"

#include <cstdlib>

namespace ss {

void ShowState::SetFramesWanted(bool wanted)
{
    if (wanted == FramesWanted)
        return;
    FramesWanted = wanted;
    if (wanted)
        GifTimer->Start();
    else
        GifTimer->Stop();
}

void ShowState::PresentShown(int m) { Platform.Present(m, ShownFrame[size_t(m)]); }

void ShowState::AnimateGif()
{
    if (TransRunning())
        return;
    if (!Gif.Active() && PictureMonitor >= 0 && !ShownFrame[size_t(PictureMonitor)].Empty())
        BeginMotion(Motion, PictureRect, ShownFrame[size_t(PictureMonitor)].Height(), Flags, Rng, Time.MsClock());
    GifTimerEnabled = true;
    FinalFrameKept = false;
    SetFramesWanted(true);
}

void ShowState::GifTimerTimer()
{
    if (GifTimerEnabled)
        FrameTick(false);
}

void ShowState::StopGif()
{
    if (GifTimerEnabled && !(Trans && Trans->Flags.TransAbort)) {
        if (FinalFrameKept)
            KeepAsBackground(PictureMonitor);
        else
            FrameTick(true);
    }
    FinalFrameKept = false;
    GifTimerEnabled = false;
    SetFramesWanted(false);
    Gif.Stop();
    PictureLayer = Bitmap32();
}

void ShowState::FrameTick(bool finishing)
{
    if (PrefetchPending && !finishing) {
        PrefetchPending = false;
        PrefetchNext();
    }
    const uint32_t now = Time.MsClock();
    const int pm = PictureMonitor;
    bool changing = false;
    if (pm >= 0 && Gif.Active()) {
        Bitmap32& target = ShownFrame[size_t(pm)];
        target.Assign(BackgroundCopy);
        ComposeGifFrame(Gif, Design.Colour1).DrawTo(target, PictureRect);
        AnimateOverlays(target, pm, finishing);
        AdvanceGifFrame(Gif, now);
        PresentShown(pm);
        changing = Gif.GifImage->Loops || Gif.GifFrameIndex < Gif.GifImage->FrameCount() - 1;
    } else if (pm >= 0 && !PictureLayer.Empty() && !ShownFrame[size_t(pm)].Empty()) {
        if (!finishing)
            UpdateMotion(Motion, now, int(TimerInterval));
        Bitmap32& target = ShownFrame[size_t(pm)];
        DrawMotionFrame(target, BackgroundCopy, PictureLayer, Motion, PictureRect, Flags);
        // The motion stops at the end of the display time; after that the frame stays as it is.
        const int64_t t = int32_t(now - Motion.MotionStart);
        changing = Flags.Zoom() && (TimerInterval < 1000 || t < int64_t(TimerInterval));
        // A frame that stays until the next item is kept for the next transition now, so that
        // the item change need not draw it once more.
        if (!finishing) {
            FinalFrameKept = !changing;
            if (FinalFrameKept)
                PreviousFrame[size_t(pm)].AssignOpaque(target);
        }
        AnimateOverlays(target, pm, finishing);
        PresentShown(pm);
    }
    if (finishing)
        return;

    // A timer that starves under the frame loop must not stall the show.
    if (OsVersionId() <= 2 && TimerEnabled && ItemStartTime != 0 &&
        std::abs(int64_t(int32_t(now - ItemStartTime))) > int64_t(TimerInterval) + 100) {
        TimerTimer();
        return;
    }
    // Nothing on screen can change until the next item: let the platform idle.
    SetFramesWanted(changing);
}

void ShowState::AnimateOverlays(Bitmap32& frame, int m, bool finishing)
{
    if (finishing) {
        PreviousFrame[size_t(m)].AssignOpaque(frame);
        KeepAsBackground(m);
    }
}

void ShowState::KeepAsBackground(int m)
{
    if (Settings.KeepFrameAsBackground) {
        Backgrounds[size_t(m)].Assign(PreviousFrame[size_t(m)]);
        BackgroundCopyMonitor = -1;
    }
}

} // namespace ss
