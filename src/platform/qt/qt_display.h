#pragma once
// The show's monitors on Qt: one full-screen window per screen, or one window inside another
// program's window (the xscreensaver window, the root window, the preview host).

#include "show/command_line.h"
#include "show/services/display.h"

#include <QRect>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QScreen;
class QWidget;
class QWindow;

namespace ss {

class MonitorWindow;
class RefreshClock;

class QtDisplay final : public Display {
public:
    explicit QtDisplay(const LaunchOptions& options);
    ~QtDisplay() override;

    // Inside another program's window: the host owns the input and ends us itself.
    bool Hosted() const { return host_.has_value(); }
    bool WindowsOpen() const { return !windows_.empty(); }

    // Called when the main window exists (the presentation panel lives in it), when the user
    // minimises it, and when the host's window is gone.
    std::function<void(QWidget& mainWindow)> OnMainWindow;
    std::function<void()> OnMinimized;
    std::function<void()> OnHostGone;

    // The windows paint at the display's refresh from now on.
    void PaceWith(RefreshClock& refresh);

    int MonitorCount() override;
    Rect MonitorRect(int m) override;
    void OpenWindows(int count, const std::string& title) override;
    void Present(int m, const Bitmap32& frame) override;
    void PresentChanged(int m, const Bitmap32& frame, const Rect& changed) override;
    void HideWindows() override;
    void CloseWindows() override;
    void CaptureDesktop(Bitmap32& canvas, int monitor) override;

private:
    struct Host {
        std::optional<uint64_t> Window;  // none: an ordinary window of the host's size
        QRect Geometry;
    };

    static std::optional<Host> FindHost(const LaunchOptions& options);
    void OpenHostedWindow();
    void CheckHostWindow();
    void OpenScreenWindow(int m, const QString& title);

    std::optional<Host> host_;
    std::unique_ptr<QWindow> hostWindow_;  // stands for the host's window; outlives ours
    QTimer hostWatch_;
    std::vector<QScreen*> screens_;  // the primary first
    std::vector<std::unique_ptr<MonitorWindow>> windows_;
    RefreshClock* refresh_ = nullptr;
};

}  // namespace ss
