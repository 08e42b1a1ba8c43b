// The end of the show: which input ends it, the end request and the close sequence.

#include "show/show_state.h"

#include "core/debug_log.h"
#include "package/os_version.h"
#include "package/temp_folder.h"
#include "trans/trans_engine.h"

#include <exception>

namespace ss {

void ShowState::DeactivateScrSaver(const InputEvent& event)
{
    if (Suspended || Closed || !SaverActive || PreviewActive)
        return;
    const InputVerdict v = FilterInput(event, Exit, ReferencePoint, PresPanelRect);
    if (v.ShowPanel)
        ShowPresPanel();
    if (v.ShowCursor)
        SetCursorShown(true);
    if (v.Next)
        ActNext();
    if (v.UseF1Link && !Pkg.Texts.ExitLinkF1Url.empty())
        ExitLinkUrl = Pkg.Texts.ExitLinkF1Url;
    // v.SetWallpaper: this player does not change the desktop wallpaper.
    FinishScreenSaver(v.Exit);
}

void ShowState::FinishScreenSaver(bool request)
{
    if (Closed)
        return;
    if (request && !TransRunning()) {
        Suspend();
        // The password check: the session's screen locker, not the saver, guards the desktop.
        Resume();
    }
    if (!request)
        return;
    try {
        DebugLog("FinishScreenSaver done");
        Trans->Flags.TransAbort = true;
        StopGif();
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
    if (Closed)
        return;
    Closed = true;
    DebugLog("Form Close");
    Trans->Flags.TransAbort = true;
    StopItemTimer();
    SetFramesWanted(false);
    if (PresPanelHideTimer)
        PresPanelHideTimer->Stop();
    Platform.HideWindows();
    SetCursorShown(true);
    DebugLog("Screensaver freed");

    if (!PreviewActive) {
        DebugLog("Delete snd files");
        if (SaverActive) {
            DebugLog("Extradata exitlink stuff");
            if (!ExitLinkUrl.empty()) {
                const int os = OsVersionId();
                if (os == 5 || os == 6)
                    ExitLinkPending = ExitLinkUrl;
                else
                    Platform.OpenAddress(ExitLinkUrl);
            }
        }
    }

    try {
        DebugLog("Freeing buffers");
        Prefetch.Drop();
        for (auto* frames : {&ShownFrame, &PreviousFrame, &Backgrounds, &WorkBuffers})
            for (Bitmap32& b : *frames)
                b = Bitmap32();
        ScreenBuffer = BackgroundCopy = BackgroundPicture = Bitmap32();
        BackgroundCopyMonitor = -1;
        DebugLog("Freeing MemImage");
        PictureBitmap = MaskBitmap = PictureLayer = Bitmap32();
        Gif.Stop();
        RemoveTempFolder();
    } catch (const std::exception& e) {
        DebugLog(std::string("Err while form close : ") + e.what());
    }
    Platform.CloseWindows();
    Terminate(0);
}

} // namespace ss
