#pragma once
// The show's world on Qt: one window per monitor (or one window inside another program's window),
// timers, the input filter, the presentation panel, cursor, shell and error box.
//
// Life: construct after the QApplication, Attach the show, run its FormCreate and the event
// loop, Detach, destroy the show, then the platform.

#include "core/clock.h"
#include "platform/qt/qt_main_thread_invoker.h"
#include "show/command_line.h"
#include "show/show_platform.h"

#include <QRect>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

class QScreen;
class QWindow;

namespace ss {

class InputFilter;
class MonitorWindow;
class PresPanel;
class TSSWindow;
struct PresCommands;

class QtShowPlatform final : public ShowPlatform {
public:
    // `arguments` are the program's own, given back when it starts itself again.
    QtShowPlatform(const LaunchOptions& options, std::unique_ptr<SettingsStore> settings, QStringList arguments);
    ~QtShowPlatform() override;

    // Routes input, the panel's buttons and minimising to the show.
    void Attach(TSSWindow& show);
    // Stops every call into the show and releases a worker waiting for the main thread.
    void Detach();
    bool WindowsOpen() const { return !windows_.empty(); }

    int MonitorCount() override;
    Rect MonitorRect(int m) override;
    void OpenMonitorWindows(int count) override;
    void Present(int m, const Bitmap32& frame) override;
    void HideWindows() override;
    void CloseWindows() override;
    void CaptureDesktop(Bitmap32& canvas, int monitor) override;

    std::unique_ptr<ShowTimer> CreateTimer(std::function<void()> onTick) override;
    std::unique_ptr<FrameTimer> CreateFrameTimer(std::function<void()> onFrame) override;
    Clock& GetClock() override { return clock_; }
    MainThreadInvoker& Invoker() override { return invoker_; }

    void ShowCursor(bool shown) override;
    Point CursorPos() override;

    void PlacePresPanel(const Rect& r) override;
    void ShowPresPanel(bool shown) override;
    void SetPresActions(bool playEnabled, bool pauseEnabled) override;

    void OpenAddress(const std::string& address) override;
    void ShowErrorBox(const std::string& caption, const std::string& text) override;
    void RelaunchSelf() override;
    void Quit(int exitCode) override;

    SettingsStore& Settings() override { return *settings_; }

private:
    // Where the show plays when it does not own the screens: the xscreensaver window, the root
    // window, or the preview host.
    struct Host {
        std::optional<uint64_t> Window;  // none: an ordinary window of the host's size
        QRect Geometry;
    };

    std::optional<Host> FindHost(const LaunchOptions& options) const;
    void OpenHostedWindow();
    void CheckHostWindow();
    void OpenScreenWindow(int m);
    PresCommands PanelCommands();
    void RunPanelCommand(void (TSSWindow::*command)());
    void PlacePanel();
    void RemoveInputFilter();

    SystemClock clock_;
    QtMainThreadInvoker invoker_;
    std::unique_ptr<SettingsStore> settings_;
    QStringList arguments_;
    std::optional<Host> host_;
    std::unique_ptr<QWindow> hostWindow_;  // stands for the host's window; outlives ours
    QTimer hostWatch_;
    std::vector<QScreen*> screens_;  // the primary first

    TSSWindow* show_ = nullptr;
    std::unique_ptr<InputFilter> inputFilter_;
    std::vector<std::unique_ptr<MonitorWindow>> windows_;
    PresPanel* panel_ = nullptr;  // a child of the main window
    Rect panelRect_;
    bool panelShown_ = false;
    bool playEnabled_ = false;
    bool pauseEnabled_ = true;
    bool cursorHidden_ = false;
};

} // namespace ss
