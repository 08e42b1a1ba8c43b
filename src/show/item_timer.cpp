// The item timer: each tick shows the item chosen before and chooses the one after it; the
// display time of an item runs from the end of its transition.

#include "show/show_state.h"

#include "core/clock.h"
#include "show/components/decoding_ahead.h"
#include "show/components/exit_banner.h"
#include "show/item_kind.h"
#include "show/services/timers.h"
#include "trans/trans_engine.h"

#include <algorithm>

namespace ss {

void ShowState::StartItemTimer()
{
    TimerEnabled = true;
    ItemStartTime = Time.MsClock();
    // A zero interval never fires, as with the system timers the show was made for.
    if (TimerInterval > 0)
        Timer->Start(TimerInterval);
    else
        Timer->Stop();
}

void ShowState::StopItemTimer()
{
    TimerEnabled = false;
    Timer->Stop();
}

void ShowState::Suspend()
{
    Suspended = true;
    suspendedTimer_ = TimerEnabled;
    StopItemTimer();
}

void ShowState::Resume()
{
    if (suspendedTimer_)
        StartItemTimer();
    Suspended = false;
}

// The show's "Seconds" below 1 count as 1: a shorter display time would have the watchdog
// change items on every frame. An item's own duration keeps its meaning (0: the show's time).
int ShowState::ItemInterval() const
{
    int64_t seconds = std::max<int64_t>(Settings.Seconds, 1);
    if (LastItem >= 0 && LastItem < ItemCount() && Pkg.Items[size_t(LastItem)].Duration > 0)
        seconds = Pkg.Items[size_t(LastItem)].Duration;
    return int(std::clamp<int64_t>(seconds * 1000, 0, INT32_MAX));
}

void ShowState::ChooseNext()
{
    if (ChooseNextCounter(Sequence, ItemCount(), Settings.DisplayOrder, Settings.FirstItemIntro, Rng))
        Effect.clear();
    ForEachComponent([&](ShowComponent& c) { c.OnItemChosen(Sequence.NextItemIndex); });
}

static bool IsFlashItem(const ShowState& s, int index)
{
    return index >= 0 && index < s.ItemCount() && KindOfItem(s.Pkg.Items[size_t(index)].Extension) == ItemKind::Flash;
}

int ShowState::NextPictureMonitor() const
{
    return (Picture.Monitor + 1) % MonitorCount;
}

void ShowState::OnItemTimer()
{
    if (Closed)
        return;
    ItemStartTime = Time.MsClock();
    StopItemTimer();
    if (Trans->Flags.TransAbort) {
        FinishScreenSaver(true);
        return;
    }
    // The picture on screen stays, and keeps moving, until the next one is decoded; the user's
    // input is answered meanwhile.
    if (!PreviewActive && !Ahead->ReadyFor(Sequence.NextItemIndex, NextPictureMonitor())) {
        Ahead->WhenReady([this] { OnItemTimer(); });
        return;
    }
    StopFrameLoop();
    FlashPlaying = false;

    if (PreviewActive)
        return;
    LoadImage(Sequence.NextItemIndex, false);
    ChooseNext();

    TimerInterval = uint32_t(ItemInterval());
    if (ItemCount() < 2 || PreviewActive || VideoPlaying || TransRunning() ||
        (PresentationMode && !PresentationPlaying))
        StopItemTimer();
    else
        StartItemTimer();
    if (ItemCount() == 1 && IsFlashItem(*this, 0))
        StartItemTimer();
}

// The item change is complete. A Next or Back that came during the transition takes effect now,
// also in a paused presentation (the change then stops the timer again). A single item (come
// from the desktop) stays: there is nothing to change to.
void ShowState::RestartTimer()
{
    if (Trans->Flags.TransAbort) {
        FinishScreenSaver(true);
        if (auto* banner = Find<ExitBanner>())
            banner->DisplayExitBanner();
        return;
    }
    ForEachComponent([](ShowComponent& c) { c.OnItemChanged(); });
    const bool more = ItemCount() > 1 || IsFlashItem(*this, 0);
    if (more && (!PresentationMode || PresentationPlaying || AdvanceAfterTransition))
        StartItemTimer();
    AdvanceAfterTransition = false;
    StartFrameLoop();
}

}  // namespace ss
