#include "platform/qt/qt_display.h"

#include "core/codepage1252.h"
#include "platform/qt/desktop_grab.h"
#include "platform/qt/monitor_window.h"
#include "platform/qt/native_window.h"
#include "platform/qt/refresh_clock.h"
#include "show/monitors.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <charconv>
#include <iostream>

namespace ss {

// The preview box of the system's display settings.
constexpr QSize kPreviewSize(152, 112);

static std::optional<uint64_t> ParseDecimal(const std::string& s)
{
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || error != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

QtDisplay::QtDisplay(const LaunchOptions& options) : host_(FindHost(options))
{
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        screens_.push_back(primary);
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary && screens_.size() < size_t(kMaxMonitors))
            screens_.push_back(screen);
    }
}

QtDisplay::~QtDisplay()
{
    CloseWindows();
}

// The xscreensaver modes and the preview play inside a window that is not ours: the window the
// host names, else with -root the root window. A preview whose host is not a window number
// plays in an ordinary window of the preview's size.
std::optional<QtDisplay::Host> QtDisplay::FindHost(const LaunchOptions& options)
{
    std::optional<uint64_t> window;
    if (options.HostWindowGiven)
        window = options.HostWindow;
    else if (options.Root)
        window = RootWindowId();
    else if (options.Mode == RunMode::Preview)
        window = ParseDecimal(options.ParentWindow);
    else
        return std::nullopt;

    if (window) {
        if (const std::optional<QRect> rect = NativeWindowRect(*window))
            return Host{window, *rect};
        std::cerr << "screenshow: window " << *window << " not found; playing in a window of our own\n";
    }
    return Host{std::nullopt, QRect(QPoint(0, 0), kPreviewSize)};
}

void QtDisplay::PaceWith(RefreshClock& refresh)
{
    refresh_ = &refresh;
    refresh.OnPaint = [this] {
        for (auto& window : windows_)
            window->PaintChanged();
    };
}

int QtDisplay::MonitorCount()
{
    if (host_)
        return 1;
    return std::max(1, int(screens_.size()));
}

Rect QtDisplay::MonitorRect(int m)
{
    QRect r;
    if (host_)
        r = host_->Geometry;
    else if (m >= 0 && m < int(screens_.size()))
        r = screens_[size_t(m)]->geometry();
    return MakeRect(r.x(), r.y(), r.width(), r.height());
}

void QtDisplay::OpenWindows(int count, const std::string& title)
{
    if (!windows_.empty())
        return;
    if (host_) {
        OpenHostedWindow();
        return;
    }
    const std::string utf8 = DecodeCp1252(title);
    const QString name = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    count = std::clamp(count, 1, MonitorCount());
    for (int m = 0; m < count; ++m)
        OpenScreenWindow(m, name);
}

void QtDisplay::OpenHostedWindow()
{
    auto window = std::make_unique<MonitorWindow>(refresh_);
    window->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (host_->Window) {
        window->setWindowFlags(Qt::FramelessWindowHint | Qt::BypassWindowManagerHint | Qt::WindowTransparentForInput |
                               Qt::WindowDoesNotAcceptFocus);
        window->winId();  // a native window now, so that it can be re-parented
        hostWindow_.reset(QWindow::fromWinId(WId(*host_->Window)));
        window->windowHandle()->setParent(hostWindow_.get());
    }
    window->setGeometry(host_->Geometry);
    window->show();
    windows_.push_back(std::move(window));
    if (host_->Window) {
        QObject::connect(&hostWatch_, &QTimer::timeout, [this] { CheckHostWindow(); });
        hostWatch_.start(std::chrono::milliseconds(500));
    }
}

// A host ends its preview by destroying the window it lent us; our window goes with it, and
// so does the show.
void QtDisplay::CheckHostWindow()
{
    if (NativeWindowRect(*host_->Window))
        return;
    hostWatch_.stop();
    if (OnHostGone)
        OnHostGone();
}

// Without a window manager nothing places a full-screen window, so each window is given its
// screen's rectangle before it is shown.
void QtDisplay::OpenScreenWindow(int m, const QString& title)
{
    QScreen* screen = screens_.empty() ? nullptr : screens_[size_t(m)];
    auto window = std::make_unique<MonitorWindow>(refresh_);
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window->setWindowTitle(title);
    if (screen) {
        window->setScreen(screen);
        window->setGeometry(screen->geometry());
    }
    window->showFullScreen();
    window->raise();
    MonitorWindow& shown = *window;
    windows_.push_back(std::move(window));
    if (m != 0)
        return;
    shown.activateWindow();
    QObject::connect(shown.windowHandle(), &QWindow::windowStateChanged, &shown, [this](Qt::WindowState state) {
        if (state == Qt::WindowMinimized && OnMinimized)
            OnMinimized();
    });
    if (OnMainWindow)
        OnMainWindow(shown);
}

void QtDisplay::Present(int m, const Bitmap32& frame)
{
    if (m >= 0 && m < int(windows_.size()))
        windows_[size_t(m)]->SetFrame(&frame);
}

void QtDisplay::PresentChanged(int m, const Bitmap32& frame, const Rect& changed)
{
    if (m >= 0 && m < int(windows_.size()))
        windows_[size_t(m)]->SetFrame(&frame, QRect(changed.Left, changed.Top, changed.Width(), changed.Height()));
}

void QtDisplay::HideWindows()
{
    for (auto& window : windows_)
        window->hide();
}

// The show closes from inside input handling, while Qt is still delivering the event to one
// of these windows: they go once the event loop has finished with them.
void QtDisplay::CloseWindows()
{
    for (auto& window : windows_) {
        window->hide();
        window.release()->deleteLater();
    }
    windows_.clear();
}

void QtDisplay::CaptureDesktop(Bitmap32& canvas, int monitor)
{
    if (host_ || monitor < 0 || monitor >= int(screens_.size())) {
        canvas.Clear(0xFF000000);
        return;
    }
    GrabScreen(screens_[size_t(monitor)], canvas);
}

}  // namespace ss
