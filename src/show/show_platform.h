#pragma once
// What the show logic needs from the world around it.
//
// For the implementer
// -------------------
// TSSWindow (show_window.h) is the whole show; it runs on one thread, the main thread, and
// reaches windows, timers, the cursor and the shell only through ShowPlatform. The Qt layer
// implements it for real screens, src/platform/export for offline rendering on a virtual clock,
// and the tests with fakes.
//
// - Monitors: monitor 0 is the main window. OpenMonitorWindows(n) is called once, at start-up,
//   when the show side is active; afterwards Present(m, frame) asks for monitor m to show
//   `frame`. The frame belongs to the show and stays valid and unchanged until the next
//   Present for the same monitor or CloseWindows(); paint from it directly (it is 0xAARRGGBB,
//   stride = width, alpha meaningless: wrap it as an RGB32 image, no conversion). Present only
//   requests a repaint; repaint whenever convenient, on the main thread.
// - Timers call back on the main thread. A ShowTimer is one-shot: Start(ms) (re)arms it to
//   fire once after ms milliseconds of GetClock() time; Stop() disarms it. A FrameTimer fires
//   once per display refresh while started; the show stops it when nothing on screen can
//   change, so an idle show costs no CPU. All show timing reads GetClock(), never its own.
// - Input: hand every mouse move, button press, key and activation event to
//   TSSWindow::DeactivateScrSaver (show_input.h), also the ones on the presentation panel. In
//   the xscreensaver window mode there is no input; the host ends us.
// - Presentation panel: the show places it (PlacePresPanel, desktop coordinates of monitor 0),
//   shows and hides it and sets the Play/Pause enabled states; its five buttons call
//   TSSWindow::ActPlay … ActClose. Hit testing is the show's (the panel's rectangle).
// - MainThreadInvoker (trans/main_thread_invoker.h) is the synchronous hand-over the
//   transition worker uses to present its frames on the main thread.
// - Quit(code) ends the event loop; the program then destroys the TSSWindow and opens
//   TSSWindow::ExitLinkPending() when it is not empty.

#include "core/bitmap32.h"
#include "core/geometry.h"
#include "render/backgrounds.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ss {

class Clock;
class MainThreadInvoker;
class SettingsStore;

class ShowTimer {
public:
    virtual ~ShowTimer() = default;
    virtual void Start(uint32_t intervalMs) = 0;
    virtual void Stop() = 0;
};

class FrameTimer {
public:
    virtual ~FrameTimer() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
};

class ShowPlatform : public DesktopCapture {
public:
    // Monitors, in desktop coordinates; MonitorRect(0) is the primary screen.
    virtual int MonitorCount() = 0;
    virtual Rect MonitorRect(int m) = 0;
    // Main window full screen plus borderless windows on monitors 1 .. count-1.
    virtual void OpenMonitorWindows(int count) = 0;
    virtual void Present(int m, const Bitmap32& frame) = 0;
    // Hides every show window (the close sequence); CloseWindows releases them.
    virtual void HideWindows() = 0;
    virtual void CloseWindows() = 0;
    // DesktopCapture::CaptureDesktop(canvas, m): the screen's current content of monitor m at
    // (0, 0) of canvas, or black where the platform cannot read the screen.

    virtual std::unique_ptr<ShowTimer> CreateTimer(std::function<void()> onTick) = 0;
    virtual std::unique_ptr<FrameTimer> CreateFrameTimer(std::function<void()> onFrame) = 0;
    virtual Clock& GetClock() = 0;
    virtual MainThreadInvoker& Invoker() = 0;

    // Cursor: the show calls ShowCursor only on a change of its own record (SetCursorShown).
    virtual void ShowCursor(bool shown) = 0;
    virtual Point CursorPos() = 0;

    virtual void PlacePresPanel(const Rect& r) = 0;
    virtual void ShowPresPanel(bool shown) = 0;
    virtual void SetPresActions(bool playEnabled, bool pauseEnabled) = 0;

    // The shell's default action for an address (a web page, a file).
    virtual void OpenAddress(const std::string& address) = 0;
    // Modal error box with an error icon.
    virtual void ShowErrorBox(const std::string& caption, const std::string& text) = 0;
    // Starts this program again, without arguments (a minimised presentation comes back anew).
    virtual void RelaunchSelf() = 0;
    virtual void Quit(int exitCode) = 0;

    // The per-user settings of every saver.
    virtual SettingsStore& Settings() = 0;
};

} // namespace ss
