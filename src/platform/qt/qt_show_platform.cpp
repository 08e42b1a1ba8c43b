#include "platform/qt/qt_show_platform.h"

#include "platform/qt/desktop_grab.h"
#include "platform/qt/input_filter.h"
#include "platform/qt/monitor_window.h"
#include "platform/qt/native_window.h"
#include "platform/qt/pres_panel.h"
#include "platform/qt/qt_timers.h"
#include "settings/settings_store.h"
#include "show/show_window.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <charconv>
#include <iostream>

namespace ss {

constexpr int kMaxMonitors = 5;
// The preview box of the system's display settings.
constexpr QSize kPreviewSize(152, 112);

static QString ToQString(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

static std::optional<uint64_t> ParseDecimal(const std::string& s)
{
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || error != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

QtShowPlatform::QtShowPlatform(const LaunchOptions& options, std::unique_ptr<SettingsStore> settings,
                               QStringList arguments)
    : settings_(std::move(settings)), arguments_(std::move(arguments)), host_(FindHost(options))
{
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        screens_.push_back(primary);
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary && screens_.size() < size_t(kMaxMonitors))
            screens_.push_back(screen);
    }
}

QtShowPlatform::~QtShowPlatform()
{
    Detach();
    CloseWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (cursorHidden_)
        QGuiApplication::restoreOverrideCursor();
}

// The xscreensaver modes and the preview play inside a window that is not ours; a preview
// whose host is not a window number plays in an ordinary window of the preview's size.
std::optional<QtShowPlatform::Host> QtShowPlatform::FindHost(const LaunchOptions& options) const
{
    std::optional<uint64_t> window;
    if (options.Root)
        window = RootWindowId();
    else if (options.HostWindowGiven)
        window = options.HostWindow;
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

void QtShowPlatform::Attach(TSSWindow& show)
{
    show_ = &show;
    // Inside another program's window the host owns the input and ends us itself.
    if (host_)
        return;
    inputFilter_ = std::make_unique<InputFilter>([this](const InputEvent& event) {
        if (show_)
            show_->DeactivateScrSaver(event);
    });
    qApp->installEventFilter(inputFilter_.get());
}

void QtShowPlatform::Detach()
{
    RemoveInputFilter();
    show_ = nullptr;
    invoker_.Close();
}

// The show hides its windows from inside the filter's own call, so the filter object goes
// once that call is over.
void QtShowPlatform::RemoveInputFilter()
{
    if (!inputFilter_)
        return;
    qApp->removeEventFilter(inputFilter_.get());
    inputFilter_.release()->deleteLater();
}

int QtShowPlatform::MonitorCount()
{
    if (host_)
        return 1;
    return std::max(1, int(screens_.size()));
}

Rect QtShowPlatform::MonitorRect(int m)
{
    QRect r;
    if (host_)
        r = host_->Geometry;
    else if (m >= 0 && m < int(screens_.size()))
        r = screens_[size_t(m)]->geometry();
    return MakeRect(r.x(), r.y(), r.width(), r.height());
}

void QtShowPlatform::OpenMonitorWindows(int count)
{
    if (!windows_.empty())
        return;
    if (host_) {
        OpenHostedWindow();
        return;
    }
    count = std::clamp(count, 1, MonitorCount());
    for (int m = 0; m < count; ++m)
        OpenScreenWindow(m);
}

void QtShowPlatform::OpenHostedWindow()
{
    auto window = std::make_unique<MonitorWindow>();
    window->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (host_->Window) {
        window->setWindowFlags(Qt::FramelessWindowHint | Qt::BypassWindowManagerHint |
                               Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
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
void QtShowPlatform::CheckHostWindow()
{
    if (NativeWindowRect(*host_->Window))
        return;
    hostWatch_.stop();
    if (show_)
        show_->ActClose();
    else
        Quit(0);
}

// Without a window manager nothing places a full-screen window, so each window is given its
// screen's rectangle before it is shown.
void QtShowPlatform::OpenScreenWindow(int m)
{
    QScreen* screen = screens_.empty() ? nullptr : screens_[size_t(m)];
    auto window = std::make_unique<MonitorWindow>();
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window->setWindowTitle(QGuiApplication::applicationDisplayName());
    if (screen) {
        window->setScreen(screen);
        window->setGeometry(screen->geometry());
    }
    window->showFullScreen();
    window->raise();
    if (m == 0) {
        window->activateWindow();
        QObject::connect(window->windowHandle(), &QWindow::windowStateChanged, window.get(),
                         [this](Qt::WindowState state) {
                             if (state == Qt::WindowMinimized && show_)
                                 show_->ApplicationMinimize();
                         });
        panel_ = new PresPanel(PanelCommands(), window.get());
        windows_.push_back(std::move(window));
        PlacePanel();
        return;
    }
    windows_.push_back(std::move(window));
}

PresCommands QtShowPlatform::PanelCommands()
{
    return {[this] { RunPanelCommand(&TSSWindow::ActPlay); }, [this] { RunPanelCommand(&TSSWindow::ActPause); },
            [this] { RunPanelCommand(&TSSWindow::ActBack); }, [this] { RunPanelCommand(&TSSWindow::ActNext); },
            [this] { RunPanelCommand(&TSSWindow::ActClose); }};
}

void QtShowPlatform::RunPanelCommand(void (TSSWindow::*command)())
{
    if (show_)
        (show_->*command)();
}

void QtShowPlatform::Present(int m, const Bitmap32& frame)
{
    if (m >= 0 && m < int(windows_.size()))
        windows_[size_t(m)]->SetFrame(&frame);
}

void QtShowPlatform::HideWindows()
{
    // Hidden, the show takes no more input.
    RemoveInputFilter();
    for (auto& window : windows_)
        window->hide();
}

// The show closes from inside input handling, while Qt is still delivering the event to one
// of these windows: they go once the event loop has finished with them.
void QtShowPlatform::CloseWindows()
{
    panel_ = nullptr;
    for (auto& window : windows_) {
        window->hide();
        window.release()->deleteLater();
    }
    windows_.clear();
}

void QtShowPlatform::CaptureDesktop(Bitmap32& canvas, int monitor)
{
    if (host_ || monitor < 0 || monitor >= int(screens_.size())) {
        canvas.Clear(0xFF000000);
        return;
    }
    GrabScreen(screens_[size_t(monitor)], canvas);
}

std::unique_ptr<ShowTimer> QtShowPlatform::CreateTimer(std::function<void()> onTick)
{
    return std::make_unique<QtShowTimer>(std::move(onTick));
}

std::unique_ptr<FrameTimer> QtShowPlatform::CreateFrameTimer(std::function<void()> onFrame)
{
    const double hz = screens_.empty() ? 0 : screens_.front()->refreshRate();
    return std::make_unique<QtFrameTimer>(std::move(onFrame), hz);
}

void QtShowPlatform::ShowCursor(bool shown)
{
    if (shown == !cursorHidden_)
        return;
    cursorHidden_ = !shown;
    if (cursorHidden_)
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

Point QtShowPlatform::CursorPos()
{
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

void QtShowPlatform::PlacePresPanel(const Rect& r)
{
    panelRect_ = r;
    PlacePanel();
}

void QtShowPlatform::ShowPresPanel(bool shown)
{
    panelShown_ = shown;
    PlacePanel();
}

void QtShowPlatform::SetPresActions(bool playEnabled, bool pauseEnabled)
{
    playEnabled_ = playEnabled;
    pauseEnabled_ = pauseEnabled;
    PlacePanel();
}

// The show may set the panel up before the main window exists; it takes the state then.
void QtShowPlatform::PlacePanel()
{
    if (!panel_)
        return;
    const Rect origin = MonitorRect(0);
    panel_->move(panelRect_.Left - origin.Left, panelRect_.Top - origin.Top);
    panel_->SetActions(playEnabled_, pauseEnabled_);
    panel_->setVisible(panelShown_);
    if (panelShown_)
        panel_->raise();
}

void QtShowPlatform::OpenAddress(const std::string& address)
{
    QDesktopServices::openUrl(QUrl::fromUserInput(ToQString(address)));
}

void QtShowPlatform::ShowErrorBox(const std::string& caption, const std::string& text)
{
    std::cerr << caption << ": " << text << '\n';
    // Without a screen nobody could close the box.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    QMessageBox box(QMessageBox::Critical, ToQString(caption), ToQString(text), QMessageBox::Ok);
    box.exec();
}

void QtShowPlatform::RelaunchSelf()
{
    QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments_);
}

void QtShowPlatform::Quit(int exitCode)
{
    QCoreApplication::exit(exitCode);
}

} // namespace ss
