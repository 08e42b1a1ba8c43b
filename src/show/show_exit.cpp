// The end of the show: which input ends it, the end request and the close sequence.

#include "show/show_state.h"

#include "core/debug_log.h"
#include "core/web_address.h"
#include "package/temp_folder.h"
#include "show/components/exit_banner.h"
#include "show/components/wallpaper_setter.h"
#include "show/services/display.h"
#include "show/services/shell.h"
#include "show/services/timers.h"
#include "trans/trans_engine.h"

#include <exception>

namespace ss {

void ShowState::DeactivateScrSaver(const InputEvent& event)
{
    // Input is ignored while Suspend holds the show, once it is closed, outside saver mode and in
    // preview.
    if (Suspended || Closed || !SaverActive || PreviewActive)
        return;
    // The filter judges the event against the exit rules from ReadData, the cursor position
    // FormShow recorded and the panel's rectangle. Each verdict flag is acted on on its own, so
    // one event may both show the panel and advance.
    const InputVerdict v = FilterInput(event, Exit, ReferencePoint, PresPanelRect);
    if (v.ShowPanel)
        ShowPresPanel();
    if (v.ShowCursor)
        SetCursorShown(true);
    if (v.Next)
        ActNext();
    if (v.Back)
        ActBack();
    // F1 replaces the exit address only when the package gives an F1 address; otherwise the
    // ordinary exit link stays.
    if (v.UseF1Link && !Pkg.Texts.ExitLinkF1Url.empty())
        ExitLinkUrl = Pkg.Texts.ExitLinkF1Url;
    if (v.SetWallpaper)
        if (auto* wallpaper = Find<WallpaperSetter>())
            wallpaper->SetCurrentImageAsWallpaper();
    // Called for every event, also when nothing asks for the end; FinishScreenSaver then returns
    // without acting.
    FinishScreenSaver(v.Exit);
}

void ShowState::FinishScreenSaver(bool request)
{
    if (Closed)
        return;
    // Suspend and Resume bracket the point where a password check would stand, and are skipped
    // while a transition runs.
    if (request && !TransRunning()) {
        Suspend();
        // The password check: the session's screen locker, not the saver, guards the desktop.
        Resume();
    }
    if (!request)
        return;
    try {
        DebugLog("FinishScreenSaver done");
        // With a transition still running, the window is not closed here; the flags only tell it
        // to stop without a final frame.
        Trans->Flags.TransAbort = true;
        StopFrameLoop();
        if (!TransRunning())
            FormClose();
        else
            Trans->Flags.TransNoFinalFrame = true;
    } catch (const std::exception& e) {
        DebugLog(std::string("Err: ") + e.what());
    }
}

void ShowState::FormClose()
{
    // Closed is set first, so a second call made during the sequence returns at once.
    if (Closed)
        return;
    Closed = true;
    DebugLog("Form Close");
    Trans->Flags.TransAbort = true;
    StopItemTimer();
    StopFrameLoop();
    PresPanelHideTimer->Stop();
    Services.Screens.HideWindows();
    SetCursorShown(true);
    DebugLog("Screensaver freed");

    if (!PreviewActive) {
        DebugLog("Delete snd files");
        // A host ends a hosted saver itself, e.g. each time its user picks another saver: no
        // browser window for that.
        if (SaverActive && !Hosted()) {
            DebugLog("Extradata exitlink stuff");
            // Text that WebAddress does not accept is only logged, never opened.
            if (const std::optional<std::string> address = WebAddress(ExitLinkUrl))
                Services.System.OpenAddress(*address);
            else if (!ExitLinkUrl.empty())
                DebugLog("exit link " + ExitLinkUrl + " is no web address; it is not opened");
        }
    }

    try {
        DebugLog("Freeing buffers");
        // Components close before the buffers go; assigning an empty Bitmap32 drops each buffer's
        // pixels.
        ForEachComponent([](ShowComponent& c) { c.OnClose(); });
        for (auto* frames : {&ShownFrame, &PreviousFrame, &Backgrounds, &WorkBuffers})
            for (Bitmap32& b : *frames)
                b = Bitmap32();
        ScreenBuffer = BackgroundPicture = Bitmap32();
        DebugLog("Freeing MemImage");
        PictureBitmap = MaskBitmap = Bitmap32();
        Picture = ShownPicture();
        RemoveTempFolder();
    } catch (const std::exception& e) {
        DebugLog(std::string("Err while form close : ") + e.what());
    }
    // The banner is shown only outside preview and when no transition still runs.
    if (!PreviewActive && !TransRunning())
        if (auto* banner = Find<ExitBanner>())
            banner->DisplayExitBanner();
    Services.Screens.CloseWindows();
    Terminate(0);
}

}  // namespace ss
