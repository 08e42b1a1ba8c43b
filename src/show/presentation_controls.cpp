// The presentation's control panel: shown on mouse movement, hidden 5 s after the last one
// unless the cursor rests on it, and its Play, Pause, Back, Next and Close commands.

#include "show/show_state.h"

#include "show/services/display.h"
#include "show/services/input.h"
#include "show/services/shell.h"
#include "show/services/timers.h"
#include "trans/trans_engine.h"

namespace ss {

void ShowState::PlacePresPanel()
{
    const Rect screen = MonitorRects[0];
    const int left = screen.Left + (screen.Width() - kPresPanelWidth) / 2;
    const int top = screen.Top + screen.Height() - kPresPanelHeight - 20;
    PresPanelRect = MakeRect(left, top, kPresPanelWidth, kPresPanelHeight);
    Services.Controls.PlacePresPanel(PresPanelRect);
}

void ShowState::ShowPresPanel()
{
    PresPanelShown = true;
    Services.Controls.ShowPresPanel(true);
    PresPanelHideTimer->Start(kPresPanelHideMs);
    SetCursorShown(true);
}

void ShowState::PresPanelHideTimerTimer()
{
    PresPanelHideTimer->Stop();
    const Point p = Services.Controls.CursorPos();
    if (PresPanelRect.Contains(p.X, p.Y))
        return;
    PresPanelShown = false;
    Services.Controls.ShowPresPanel(false);
    SetCursorShown(false);
}

void ShowState::ActPlay()
{
    PresentationPlaying = true;
    Services.Controls.SetPresActions(false, true);
    if (!TransRunning()) {
        TimerInterval = 1;
        StartItemTimer();
    }
}

void ShowState::ActPause()
{
    PresentationPlaying = false;
    Services.Controls.SetPresActions(true, false);
    StopItemTimer();
    Trans->Flags.TransSkip = true;
}

// While a transition runs the main thread must keep serving it, so Next and Back do not wait
// for it: they cut it short, and the item change follows 1 ms after it has ended, in a paused
// presentation too.
void ShowState::ActNext()
{
    StopFrameLoop();
    TimerInterval = 1;
    if (TransRunning()) {
        Trans->Flags.TransSkip = true;
        AdvanceAfterTransition = true;
        return;
    }
    StartItemTimer();
}

void ShowState::ActBack()
{
    Sequence.NextItemIndex = Sequence.ShownItemIndex;
    Sequence.GoBack = true;
    ChooseNext();
    TimerInterval = 1;
    if (TransRunning()) {
        Trans->Flags.TransSkip = true;
        AdvanceAfterTransition = true;
        return;
    }
    StartItemTimer();
}

void ShowState::ActClose()
{
    FinishScreenSaver(true);
}

void ShowState::ApplicationMinimize()
{
    if (!SaverActive || Closed)
        return;
    Services.Screens.HideWindows();
    Services.System.RelaunchSelf();
    FinishScreenSaver(true);
}

}  // namespace ss
